#include "game/menus/UIStartGame.h"

namespace lanekeep {

int UIStartGame::indexChoosePanel = UIStartGame::kStartPanel;

}  // namespace lanekeep
