#pragma once
// The movie files the movie player reads: a header in the layout of the
// SWF format ("FWS" plain, "CWS" with the rest zlib-compressed), of which
// the player needs the stage size, the frame rate and the frame count; the
// frames themselves are not drawn.

#include <QByteArray>
#include <QString>

struct TMovieHeader {
    bool ok = false;
    QString error; // why the bytes are not a movie (Russian, for the user)
    bool compressed = false;
    int version = 0;
    int width = 0; // stage size in pixels
    int height = 0;
    double frameRate = 0; // frames per second
    int frameCount = 0;
};

// Reads the header of a movie file's bytes.
TMovieHeader ReadMovieHeader(const QByteArray& bytes);

// A movie of the given stage, rate and frames: a background colour and one
// shown frame per frame; compressed gives the zlib form.
QByteArray MakeMovie(int width, int height, double frameRate, int frameCount, bool compressed);
