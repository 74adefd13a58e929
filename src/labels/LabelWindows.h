#pragma once

// Registers the ribbon key of the catalogue.
void registerLabelWindows();
