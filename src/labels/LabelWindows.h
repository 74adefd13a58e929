#pragma once

// Registers the ribbon key of the catalogue and what its buttons open.
void registerLabelWindows();
