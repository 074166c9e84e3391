-- The arena's head-up display: the match clock, the fuse and who holds the potato (in that
-- player's colour), the rounds each player has lost in this match (each team's in a team match:
-- the fewest wins the match), the matches each player has won, a banner for an explosion (for a
-- moment) and for the winners with the lost rounds that made them win (until the arena ends), and
-- along the bottom each player's power-up while it lasts: a panel with its badge and the seconds
-- left ("PowerUpTime" from the player's script). Players are shown as P1 to P4, as their labels read.
-- The lost rounds and the result are the match's own, as Match.lua publishes them
-- (GlobalVariables.LostRoundsPlayer0-3 and MatchResultPlayer0-3), read afresh every frame: the HUD
-- keeps no count of its own, so that a reload of this file cannot make it disagree.
local BANNER_SECONDS = 2.0
local LEVEL = '*CurrentLevel.GameObjects.'
-- Each player's colour on the HUD: the colour of its label, lightened to read on the dark border.
local PLAYER_COLOURS = {[0] = {1, 0.45, 0.4}, {0.45, 0.7, 1}, {0.45, 0.9, 0.5}, {1, 0.85, 0.35}}
local TEAM_NAMES = {[0] = 'Red', [1] = 'Blue'}  -- GlobalVariables.PlayerTeam0-3: 0 red, 1 blue

-- The power-up badges by kind. The arena's four badge elements name all three images between them,
-- so that the renderer has loaded each one with the level.
local BADGES = {'PowerUpSpeed.png', 'PowerUpShield.png', 'PowerUpMissile.png'}

local banner, bannerLeft = '', 0  -- the explosion's banner and how long it has left

-- Exists is copied into each script that uses it: a component loads only its own file, and hot
-- reload runs again only the file that changed, so a shared file (through dofile or require,
-- which also bypass the engine's file paths) would keep its old text in the scripts using it
-- until each of them was reloaded.
local function Exists(name)
  return FindData(LEVEL .. name .. '.*Name') ~= nil
end

local function Show(object, text)
  if Exists(object) then SetData(LEVEL .. object .. '.SpriteHUD.Message', text) end
end

local function PadOf(player)
  return tonumber(string.sub(player, 7))
end

local function Label(n)
  return 'P' .. (n + 1)
end

-- The pad numbers of the players in the arena.
local function Players()
  local players = {}
  for n = 0, 3 do
    if Exists('Player' .. n) then table.insert(players, n) end
  end
  return players
end

-- The name each player's side goes by: its team's when it has one, else its own; and whether that
-- side is a team.
local function Side(n)
  local team = FindData('GlobalVariables.PlayerTeam' .. n) or -1
  if team >= 0 then return TEAM_NAMES[team] or ('Team ' .. (team + 1)), true end
  return Label(n), false
end

-- The sides in the arena in the order of their first players, each with its name, whether it is a
-- team, and the rounds it has lost and its result as the match published them.
local function Sides()
  local sides, seen = {}, {}
  for _, n in ipairs(Players()) do
    local name, team = Side(n)
    if not seen[name] then
      seen[name] = true
      table.insert(sides, {name = name, team = team,
                           lost = FindData('GlobalVariables.LostRoundsPlayer' .. n) or 0,
                           result = FindData('GlobalVariables.MatchResultPlayer' .. n) or 0})
    end
  end
  return sides
end

local function Rounds(count)
  return count .. (count == 1 and ' round' or ' rounds')
end

-- Player n's power-up display: the badge of `kind` and the seconds left, or nothing for kind 0.
local function ShowPower(n, kind, seconds)
  local panel, badge, text = 'HudPowerPanel' .. n, 'HudPowerBadge' .. n, 'HudPowerText' .. n
  if not Exists(badge) then return end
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
  Show(text, Label(n) .. '  ' .. seconds)
end

local function ShowHolder(player)
  local n = player and PadOf(player)
  local colour = n and PLAYER_COLOURS[n]
  if colour == nil then
    Show('HudHolder', '')
    return
  end
  Show('HudHolder', Label(n) .. ' has the potato')
  if Exists('HudHolder') then Send('SetHUDObjectColor', 'HudHolder', colour[1], colour[2], colour[3]) end
end

function Start()
  banner, bannerLeft = '', 0
  UnListen('RoundLost', 'OnRoundLost')
  UnListen('PowerUpTime', 'OnPowerUpTime')
  UnListen('GivePotato', 'OnHolder')
  UnListen('PotatoPassed', 'OnPassed')
  UnListen('DropPotato', 'OnHolder')
  Listen('RoundLost', 'OnRoundLost')
  Listen('PowerUpTime', 'OnPowerUpTime')
  Listen('GivePotato', 'OnHolder')
  Listen('PotatoPassed', 'OnPassed')
  Listen('DropPotato', 'OnHolder')
  for n = 0, 3 do ShowPower(n, 0, 0) end
  ShowHolder(nil)
end

function OnPowerUpTime(player, kind, seconds)
  ShowPower(PadOf(player), kind, seconds)
end

-- "GivePotato" names the new holder; "DropPotato" names none.
function OnHolder(player)
  ShowHolder(player)
end

function OnPassed(from, to)
  ShowHolder(to)
end

function OnRoundLost(player)
  local n = PadOf(player)
  if n == nil then return end
  banner, bannerLeft = 'BOOM! ' .. Label(n) .. ' loses the round', BANNER_SECONDS
end

-- Once the match has published its result: the banner naming the winning sides, and why they won,
-- the rounds they lost against the fewest any losing side lost; nil before.
local function Result(sides)
  local names, won, against = {}, nil, nil
  for _, side in ipairs(sides) do
    if side.result > 0 then
      table.insert(names, side.team and side.name .. ' team' or side.name)
      won = side.lost
    elseif side.result < 0 and (against == nil or side.lost < against) then
      against = side.lost
    end
  end
  if #names == 0 then return nil end
  local why = Rounds(won) .. ' lost' .. (#names > 1 and ' each' or '')
  if against ~= nil then why = why .. ' against ' .. against end
  return table.concat(names, ' and ') .. (#names == 1 and ' wins!' or ' win!'), why
end

function Update()
  local clock = math.ceil(FindData('GlobalVariables.MatchTimeRemaining') or 0)
  Show('HudClock', string.format('%d:%02d', math.floor(clock / 60), clock % 60))
  Show('HudFuse', 'Fuse ' .. math.ceil(FindData('GlobalVariables.ExplosionTimeRemaining') or 0))
  local sides = Sides()
  local score = {}
  for _, side in ipairs(sides) do table.insert(score, side.name .. ' ' .. side.lost) end
  Show('HudLost', 'Lost rounds  ' .. table.concat(score, '  '))
  local wins = {}
  for _, n in ipairs(Players()) do
    table.insert(wins, Label(n) .. ' ' .. (FindData('GlobalVariables.WinsPlayer' .. n) or 0))
  end
  Show('HudWins', 'Matches won  ' .. table.concat(wins, '  '))
  local paused = FindData('isGamePaused') == true
  if not paused then bannerLeft = bannerLeft - math.min(FindData('DT') or 0, 0.1) end
  -- The result stays until the arena ends; the pause menu stands where the banners do, and they
  -- wait behind it.
  local result, why = Result(sides)
  if result == nil and bannerLeft > 0 then result, why = banner, '' end
  Show('HudBanner', not paused and result or '')
  Show('HudBannerWhy', not paused and why or '')
end

function End()
end
