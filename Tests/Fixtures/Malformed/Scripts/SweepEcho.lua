-- A script listener in the sweep's level: it reads its two values as a player's script would, so a message
-- of another shape fails inside it (one "Error executing" line) and must not harm the engine.
function Start()
  UnListen('SweepEcho', 'OnEcho')
  Listen('SweepEcho', 'OnEcho')
end
function OnEcho(name, amount)
  local text = string.upper(name) .. tostring(amount + 1)
  if #text == 0 then print('SweepEcho: empty') end
end
function Update() end
function End() end
