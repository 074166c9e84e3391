-- The team choice (the menus "PlayerSelect" and "TeamSelect"): the players the lobby let in are
-- listed, and in "TeamSelect" each player's left stick (player 0 also Left and Right) moves it to
-- the other team (GlobalVariables.PlayerTeam0-3: 0 red, 1 blue).
local LEVEL = '*CurrentLevel.GameObjects.'
local TEAMS = {[0] = 'red team', [1] = 'blue team'}
local TEAM_COLORS = {[0] = {1, 0.35, 0.3}, [1] = {0.4, 0.85, 1}}

local shown = false  -- "TeamSelect" was open at the last update

local function Exists(name)
  return FindData(LEVEL .. name .. '.*Name') ~= nil
end

local function Playing(n)
  return FindData('GlobalVariables.ActivePlayer' .. n) == 1
end

local function Team(n)
  return FindData('GlobalVariables.PlayerTeam' .. n) or -1
end

local function Refresh()
  for n = 0, 3 do
    local slot = 'TeamSlot' .. n
    if Exists(slot) then
      local text = ''
      if Playing(n) then
        text = 'P' .. (n + 1) .. '  < ' .. TEAMS[Team(n)] .. ' >'
        local c = TEAM_COLORS[Team(n)]
        Send('SetHUDObjectColor', slot, c[1], c[2], c[3])
      end
      SetData(LEVEL .. slot .. '.SpriteHUD.Message', text)
    end
  end
end

local function Move(n)
  if not Exists('TeamsStart') or not Playing(n) then return end
  local team = 1 - Team(n)
  SetData('GlobalVariables.PlayerTeam' .. n, team)
  print('Teams: P' .. (n + 1) .. ' joins the ' .. TEAMS[team])
  Refresh()
end

function Start()
  shown = false
  for _, message in ipairs({'msgLeftStick_Left', 'msgLeftStick_Right'}) do
    UnListen(message, 'OnStick')
    Listen(message, 'OnStick')
  end
  UnListen('SCR:KeyboardTriggered', 'OnKey')
  Listen('SCR:KeyboardTriggered', 'OnKey')
end

function OnStick(pad)
  Move(pad)
end

function OnKey(name)
  if name == 'Left' or name == 'Right' then Move(0) end
end

function Update()
  if Exists('PlayersLineUp') then
    local names = {}
    for n = 0, 3 do
      if Playing(n) then table.insert(names, 'P' .. (n + 1)) end
    end
    SetData(LEVEL .. 'PlayersLineUp.SpriteHUD.Message', table.concat(names, '   '))
  end
  local open = Exists('TeamsStart')
  if open and not shown then
    -- A player without a team gets one (P1 and P3 red, P2 and P4 blue); one who is not
    -- playing has none.
    for n = 0, 3 do
      if not Playing(n) then
        SetData('GlobalVariables.PlayerTeam' .. n, -1)
      elseif Team(n) < 0 then
        SetData('GlobalVariables.PlayerTeam' .. n, n % 2)
      end
    end
    Refresh()
  end
  shown = open
end

function End()
end
