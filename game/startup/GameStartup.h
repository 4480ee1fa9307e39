#pragma once
// What every process of the game does before its first frame: the hooks that the lower layers declare,
// installed by their owners.

namespace GameStartup {

// Installs every hook of game/core and game/data (StaticDatas::links, DataFiles::links, ...). Safe to
// call again: a later call installs the same hooks.
void InstallLinks();

}  // namespace GameStartup
