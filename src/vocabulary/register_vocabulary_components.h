// register_vocabulary_components.h -- makes the vocabulary's components (Timer,
// Scoring) known to scene files and to calls by name.
//
// Invariant: idempotent; the app and every test that loads these components call it
// before loading a scene.
#pragma once

namespace game {

void registerVocabularyComponents();

}  // namespace game
