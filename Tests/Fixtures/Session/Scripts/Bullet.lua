-- The long-session test's bullet: reads its own name, as a game's object script does.
local me = FindData('*CurrentObject.*Name')
function Start() end
function Update() end
function End() end
