#pragma once

#include "ui/PixelCanvas.h"

#include <QRegion>

#include <optional>

// The push button's colour arithmetic, shapes and painters, free of the widget so that
// tests can call them directly. States: 0 normal, 1 pressed, 2 focused, 3 hot, 4 checked.

// Red, green and blue of a plain colour or of a system-colour reference (0x800000nn);
// a colour that cannot be translated gives 0, 0, 0.
void GetRGB(int &R, int &g, int &b, WinColor Color);
// Percentage is clamped to 0 ... 100 and written back; channels are truncated.
WinColor BlendColors(WinColor Color1, WinColor Color2, int &Percentage);
// Blend with a percentage that the caller does not keep.
WinColor blend(WinColor a, WinColor b, int percentage);

bool InCornerCircle(int a, int b, int r);
bool InRoundRect(int x, int y, int L, int T, int Wd, int Ht, int r);
// Sets cornerRadius to R, at least 1, and returns the rounded region of that radius.
QRegion BuildRoundRegion(int L, int T, int Wd, int Ht, int R, int &cornerRadius);
// The radius a rounded style takes at this size; nothing for the rectangular styles.
std::optional<int> styleCornerRadius(int style, int W, int H);

// Styles 0 and 1; backColor is the holding window's colour, when it can be read.
void PaintGradientStyle(PixelCanvas &canvas, int state, std::optional<WinColor> backColor);
void PaintFlatStyle(PixelCanvas &canvas, int state, std::optional<WinColor> backColor);

struct BubbleShape
{
    int glossStep = 0;
    int glossLeft = 0;
    int glossTop = 0;
    int glossRight = 0;
    int glossBottom = 0;
    int glossEllipse = 0;
    double glowWidth = 0;  // per cent of W
    double glowHeight = 0; // per cent of H
    int glowX = 0;
    int glowY = 0;
    int glowStep = 0;
};

BubbleShape bubbleShape(int style, int W, int H, int R);

struct ButtonColors
{
    WinColor up = 0;
    WinColor hover = 0;
    WinColor down = 0;
    WinColor bright = 0;
};

// The face of a rounded style in a state; nothing for states outside 0 ... 4.
std::optional<WinColor> roundedFace(const ButtonColors &colors, int state);

// Styles 2, 3, 4, 5 and 7. cornerRadius is raised to 1 when below.
void FillBubbleFace(PixelCanvas &canvas, const BubbleShape &shape, WinColor face,
                    WinColor bright, int borderBrightness, bool enabled, int &cornerRadius,
                    const QRegion &innerRegion);
void PaintGlow(PixelCanvas &canvas, const BubbleShape &shape, WinColor face, WinColor bright);
// Style 6.
void ShadeButtonPixels(PixelCanvas &canvas, WinColor face, WinColor bright, int R);
