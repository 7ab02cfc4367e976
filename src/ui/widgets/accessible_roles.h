#pragma once

// Gives the screen's own widgets the roles screen readers know them by, where Qt would call them
// nameless fillers: the home screen is a window, a Panel a panel, the snack bar an alert, the spinner an animation.
// Call once before anything asks for their accessible interfaces; calling again does nothing.
void installAccessibleRoles();
