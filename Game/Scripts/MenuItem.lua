-- A menu line: bright while the menu's cursor is on it, dimmed otherwise. The menu announces the
-- line it opens on ("InitMenuItemSelectedMsg") and every move ("MenuItemSelectedMsg").
local NORMAL = {0.8, 0.8, 0.8}
local LIT = {1.0, 0.8, 0.2}

local me

local function Light(on)
  local c = on and LIT or NORMAL
  Send('SetHUDObjectColor', me, c[1], c[2], c[3])
end

function Start()
  me = FindData('*CurrentObject.*Name')
  UnListen('InitMenuItemSelectedMsg', 'OnAnnounced')
  UnListen('MenuItemSelectedMsg', 'OnMoved')
  Listen('InitMenuItemSelectedMsg', 'OnAnnounced')
  Listen('MenuItemSelectedMsg', 'OnMoved')
end

function OnAnnounced(name)
  if name == me then Light(true) end
end

function OnMoved(old, new)
  if new == me then Light(true) elseif old == me then Light(false) end
end

function Update()
end

function End()
end
