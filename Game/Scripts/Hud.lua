-- The arena's head-up display: the match clock, the fuse, the matches each player has won, and a
-- banner for an explosion (for a moment) and for the winners (until the arena ends). Players are
-- shown as P1 to P4, as their labels read.
local BANNER_SECONDS = 2.0
local LEVEL = '*CurrentLevel.GameObjects.'

local banner, bannerLeft = '', 0
local winners = {}

local function Show(object, text)
  SetData(LEVEL .. object .. '.SpriteHUD.Message', text)
end

local function Label(player)
  return 'P' .. (tonumber(string.sub(player, 7)) + 1)
end

function Start()
  banner, bannerLeft, winners = '', 0, {}
  UnListen('RoundLost', 'OnRoundLost')
  UnListen('Celebrate', 'OnWinner')
  Listen('RoundLost', 'OnRoundLost')
  Listen('Celebrate', 'OnWinner')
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
  if FindData('isGamePaused') ~= true then bannerLeft = bannerLeft - math.min(FindData('DT') or 0, 0.1) end
  Show('HudBanner', bannerLeft > 0 and banner or '')
end

function End()
end
