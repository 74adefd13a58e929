#pragma once

// Maps the Windows font names that the windows ask for to installed free faces of
// similar metrics. Call once, after the application object exists.
void installFontSubstitutions();
