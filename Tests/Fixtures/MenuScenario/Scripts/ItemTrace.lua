-- Menu scenario: a menu item says when it comes and goes; the game's MenuItem.lua beside it lights it.
local me = FindData('*CurrentObject.*Name') or '?'
function Start() print('script: ' .. me .. ' shown') end
function Update() end
function End() print('script: ' .. me .. ' hidden') end
