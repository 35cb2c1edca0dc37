// AudioManager: accepts every call; nothing is played yet.
#include "game/play/AudioManager.h"

void AudioManager::Play(const std::string&) {}
void AudioManager::Play(const std::string&, engine::Vector2) {}
void AudioManager::SwapSound(const std::string&, const std::string&) {}
void AudioManager::PlayTargetSound() {}
void AudioManager::PlayFullAutoTargetSound() {}
