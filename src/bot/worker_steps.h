#pragma once
// The worker's steps: walking by taps on the ground, walking onto a marker until the button
// it brings up shows, pressing a button a number of times (a strike each), and waiting for a
// felled tree to come down.
#include <string>

#include "bot/behaviours.h"
#include "bot/plan.h"

namespace bot {

// Taps the target where the main camera shows it, and waits until the worker has walked
// there: within `tolerance` of it (seen from above) and standing still. A point out of sight
// (off the screen, or under an on-screen control, where a finger would press the control) is
// not tapped: the worker turns towards it on the stick, and steps back while facing it, until
// it shows. A tap that took the worker nowhere (it missed the ground, or the walk was given
// up) is made again once the worker has come no nearer for `retapAfter` seconds.
Step walkByTapping(std::string worker, Target target, float tolerance, double timeout,
                   double retapAfter = 0.75);

// Walks the worker towards the target on the stick until the object at `shows` is active:
// the button a marker or a spot brings up once the worker steps onto it (and stops it). The
// marker stops the worker somewhere inside its volume, so the step goes by the button, not
// by the distance. While the target's object is hidden the worker waits where it stands.
Step walkUntilShown(std::string worker, Target target, std::string shows, double timeout);

// Done when the tree's up axis leans more than `degrees` from the vertical.
Step waitUntilFallen(std::string tree, float degrees, double timeout);

// Clicks the button `times` times, `interval` seconds apart, whenever it shows; done at the
// last click.
Step clickTimes(std::string button, int times, double interval, double timeout);

}  // namespace bot
