#pragma once
// The group picture and its highlighted copy.

class TPictureOverlay {};
