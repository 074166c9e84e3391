-- The arena's head-up display: the match clock, the fuse, the matches each player has won, a
-- banner for an explosion (for a moment) and for the winners (until the arena ends), and along the
-- bottom each player's power-up while it lasts: a panel with its badge and the seconds left
-- ("PowerUpTime" from the player's script). Players are shown as P1 to P4, as their labels read.
local BANNER_SECONDS = 2.0
local LEVEL = '*CurrentLevel.GameObjects.'

-- The power-up badges by kind. The arena's four badge elements name all three images between them,
-- so that the renderer has loaded each one with the level.
local BADGES = {'PowerUpSpeed.png', 'PowerUpShield.png', 'PowerUpMissile.png'}

local banner, bannerLeft = '', 0
local winners = {}

local function Show(object, text)
  SetData(LEVEL .. object .. '.SpriteHUD.Message', text)
end

local function Label(player)
  return 'P' .. (tonumber(string.sub(player, 7)) + 1)
end

-- Player n's power-up display: the badge of `kind` and the seconds left, or nothing for kind 0.
local function ShowPower(n, kind, seconds)
  local panel, badge, text = 'HudPowerPanel' .. n, 'HudPowerBadge' .. n, 'HudPowerText' .. n
  if FindData(LEVEL .. badge .. '.*Name') == nil then return end
  local image = BADGES[kind]
  if image == nil then
    Send('SetObjectAlpha', panel, 0)
    Send('SetObjectAlpha', badge, 0)
    Show(text, '')
    return
  end
  SetData(LEVEL .. badge .. '.SpriteHUD.ImageFileName', image)
  Send('SetObjectAlpha', panel, 1)
  Send('SetObjectAlpha', badge, 1)
  Show(text, 'P' .. (n + 1) .. '  ' .. seconds)
end

function Start()
  banner, bannerLeft, winners = '', 0, {}
  UnListen('RoundLost', 'OnRoundLost')
  UnListen('Celebrate', 'OnWinner')
  UnListen('PowerUpTime', 'OnPowerUpTime')
  Listen('RoundLost', 'OnRoundLost')
  Listen('Celebrate', 'OnWinner')
  Listen('PowerUpTime', 'OnPowerUpTime')
  for n = 0, 3 do ShowPower(n, 0, 0) end
end

function OnPowerUpTime(player, kind, seconds)
  ShowPower(tonumber(string.sub(player, 7)), kind, seconds)
end

function OnRoundLost(player)
  banner, bannerLeft = 'BOOM! ' .. Label(player) .. ' loses the round', BANNER_SECONDS
end

function OnWinner(player)
  table.insert(winners, Label(player))
  banner, bannerLeft = table.concat(winners, ' and ') .. (#winners == 1 and ' wins!' or ' win!'), math.huge
end

function Update()
  local clock = math.ceil(FindData('GlobalVariables.MatchTimeRemaining') or 0)
  Show('HudClock', string.format('%d:%02d', math.floor(clock / 60), clock % 60))
  Show('HudFuse', 'Fuse ' .. math.ceil(FindData('GlobalVariables.ExplosionTimeRemaining') or 0))
  local wins = {}
  for n = 0, 3 do
    if FindData(LEVEL .. 'Player' .. n .. '.*Name') ~= nil then
      table.insert(wins, 'P' .. (n + 1) .. ' ' .. (FindData('GlobalVariables.WinsPlayer' .. n) or 0))
    end
  end
  Show('HudWins', 'Wins  ' .. table.concat(wins, '  '))
  local paused = FindData('isGamePaused') == true
  if not paused then bannerLeft = bannerLeft - math.min(FindData('DT') or 0, 0.1) end
  -- The pause menu stands where the banner does: the banner waits behind it.
  Show('HudBanner', (bannerLeft > 0 and not paused) and banner or '')
end

function End()
end
