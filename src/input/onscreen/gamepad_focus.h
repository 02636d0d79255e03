#pragma once
// Menus worked with a gamepad. In gamepad mode the drawn pointer is hidden and the stick does
// not drive it; instead player 0's game cursor rests on one interactive frame at a time, the
// focused one, which the UI cursor hovers and clicks like any other:
//  - when the cursor rests on no interactive frame, it goes to the centre of the one nearest to
//    it (looked for at most every 0.25 seconds of the UI clock while there is none);
//  - "ui_up", "ui_down", "ui_left" and "ui_right" (their keys, the d-pad or the left stick,
//    paced by ui_navigate with a repeat) move it to the nearest frame in that direction: a
//    frame whose centre lies less than 90 degrees off the direction, nearest by its distance
//    with the sideways part counted twice;
//  - left and right from a frame inside a selectable frame (a row of a list) stay inside that
//    frame: the row's own widgets take them (a selectable frame itself, such as a cell of a
//    grid, moves sideways as any frame does);
//  - when the focus comes into another selectable frame, that frame becomes the selected frame
//    of its group (a settings row answers the pad while selected);
//  - a screen opening with its first choice selected puts the focus on it once it stands in
//    front (gamepad_focus_start_on);
//  - the press of "cursor_press" becomes the cursor's press state, as the pointer's would.
//  - when the focused frame sits in a scrolling frame and the nearest frame of the same scroll
//    host that way (weighed as above) is out of view and nearer than every frame in view that
//    way, it is scrolled into the middle band of the screen and the focus follows it until it
//    stands still in front (so a list is walked row by row, not left for a frame beside it);
// A frame counts when it is interactive, shown, not overtaken and the front-most interactive
// frame at its own centre (so a frame hidden behind a dialog is never focused).

#include "engine/core/value.h"

namespace skirmada {

// Once per begin step of the drawn cursor, for the players whose pointers are not driven.
void gamepad_focus_step();

// A screen that opens with its first choice selected asks the focus to start there: while the
// pad drives the focus, it goes to the frame (by id) once that frame stands still in front, within
// two seconds of steps; a later call replaces the wish, and leaving gamepad mode drops it.
void gamepad_focus_start_on(const engine::Value& id);

// The centre of the focusable frame nearest to the point; false when there is none.
bool gamepad_focus_nearest(double x, double y, double& out_x, double& out_y);
// The centre of the focusable frame to move to from the point in the direction (degrees, 0
// right, 90 up); false when there is none.
bool gamepad_focus_towards(double x, double y, double direction, double& out_x, double& out_y);
// Starts scrolling the frame the focus should go to in the direction into view, when the frame
// at the point sits in a scrolling frame and one of the same host lies that way out of view,
// nearer than any frame in view that way; false when there is none.
bool gamepad_focus_scroll_towards(double x, double y, double direction);

}  // namespace skirmada
