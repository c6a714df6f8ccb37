#pragma once

// The main-menu scene "MainMenu": the run-wide managers, a turntable backdrop, the menu canvas
// and the scene's services and navigator.
namespace game {

void buildMainMenu();

// The managers that live for the whole run (each later copy removes itself): game state,
// levels, sound, music, rating and ads.
void addRunWideManagers();

// Makes the next level of the progression ("NextEASYLevel") the selected one, as play does.
void selectNextLevel();

}  // namespace game
