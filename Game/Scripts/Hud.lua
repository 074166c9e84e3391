-- The arena's head-up display: the match clock, the fuse and who holds the potato (in that
-- player's colour), the rounds each player has lost in this match (each team's in a team match:
-- the fewest wins the match), the matches each player has won, a banner for an explosion (for a
-- moment) and for the winners with the lost rounds that made them win (until the arena ends), and
-- along the bottom each player's power-up while it lasts: a panel with its badge and the seconds
-- left ("PowerUpTime" from the player's script). Players are shown as P1 to P4, as their labels read.
local BANNER_SECONDS = 2.0
local LEVEL = '*CurrentLevel.GameObjects.'
-- Each player's colour on the HUD: the colour of its label, lightened to read on the dark border.
local PLAYER_COLOURS = {[0] = {1, 0.45, 0.4}, {0.45, 0.7, 1}, {0.45, 0.9, 0.5}, {1, 0.85, 0.35}}
local TEAM_NAMES = {[0] = 'Red', [1] = 'Blue'}  -- GlobalVariables.PlayerTeam0-3: 0 red, 1 blue

-- The power-up badges by kind. The arena's four badge elements name all three images between them,
-- so that the renderer has loaded each one with the level.
local BADGES = {'PowerUpSpeed.png', 'PowerUpShield.png', 'PowerUpMissile.png'}

local banner, why, bannerLeft = '', '', 0
local winners = {}  -- the sides celebrated, in order
local teams = {}    -- the celebrated sides that are teams
local lost = {}     -- rounds lost in this match, by pad number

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

-- Each player's side, as the match counts it: its team when it has one, else itself alone; and
-- whether that side is a team.
local function Side(n)
  local team = FindData('GlobalVariables.PlayerTeam' .. n) or -1
  if team >= 0 then return TEAM_NAMES[team] or ('Team ' .. (team + 1)), true end
  return Label(n), false
end

-- The sides in the arena in the order of their first players, and the rounds each has lost.
local function Sides()
  local order, count = {}, {}
  for _, n in ipairs(Players()) do
    local side = Side(n)
    if count[side] == nil then
      table.insert(order, side)
      count[side] = 0
    end
    count[side] = count[side] + (lost[n] or 0)
  end
  return order, count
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
  banner, why, bannerLeft, winners, teams, lost = '', '', 0, {}, {}, {}
  UnListen('RoundLost', 'OnRoundLost')
  UnListen('Celebrate', 'OnWinner')
  UnListen('PowerUpTime', 'OnPowerUpTime')
  UnListen('GivePotato', 'OnHolder')
  UnListen('PotatoPassed', 'OnPassed')
  UnListen('DropPotato', 'OnHolder')
  Listen('RoundLost', 'OnRoundLost')
  Listen('Celebrate', 'OnWinner')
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
  lost[n] = (lost[n] or 0) + 1
  banner, why, bannerLeft = 'BOOM! ' .. Label(n) .. ' loses the round', '', BANNER_SECONDS
end

-- Each winner comes on its own: the banner names the winning sides so far and why they won, the
-- rounds they lost against the fewest any other side lost.
function OnWinner(player)
  local n = PadOf(player)
  if n == nil then return end
  local side, team = Side(n)
  for _, known in ipairs(winners) do
    if known == side then return end
  end
  table.insert(winners, side)
  if team then teams[side] = true end
  local order, count = Sides()
  local against = nil
  for _, other in ipairs(order) do
    local won = false
    for _, winner in ipairs(winners) do won = won or winner == other end
    if not won and (against == nil or count[other] < against) then against = count[other] end
  end
  local names = {}
  for _, winner in ipairs(winners) do table.insert(names, teams[winner] and winner .. ' team' or winner) end
  banner = table.concat(names, ' and ') .. (#winners == 1 and ' wins!' or ' win!')
  why = Rounds(count[side] or 0) .. ' lost' .. (#winners > 1 and ' each' or '')
  if against ~= nil then why = why .. ' against ' .. against end
  bannerLeft = math.huge
end

function Update()
  local clock = math.ceil(FindData('GlobalVariables.MatchTimeRemaining') or 0)
  Show('HudClock', string.format('%d:%02d', math.floor(clock / 60), clock % 60))
  Show('HudFuse', 'Fuse ' .. math.ceil(FindData('GlobalVariables.ExplosionTimeRemaining') or 0))
  local order, count = Sides()
  local score = {}
  for _, side in ipairs(order) do table.insert(score, side .. ' ' .. count[side]) end
  Show('HudLost', 'Lost rounds  ' .. table.concat(score, '  '))
  local wins = {}
  for _, n in ipairs(Players()) do
    table.insert(wins, Label(n) .. ' ' .. (FindData('GlobalVariables.WinsPlayer' .. n) or 0))
  end
  Show('HudWins', 'Matches won  ' .. table.concat(wins, '  '))
  local paused = FindData('isGamePaused') == true
  if not paused then bannerLeft = bannerLeft - math.min(FindData('DT') or 0, 0.1) end
  -- The pause menu stands where the banner does: the banner waits behind it.
  local showing = bannerLeft > 0 and not paused
  Show('HudBanner', showing and banner or '')
  Show('HudBannerWhy', showing and why or '')
end

function End()
end
