let $instances := doc("#doc")/velmora/exercice/instances/#target
let $old := $instances/instance[@exercice = "#exercice"]
return
  if (exists($old))
  then replace node $old with #newInstance
  else insert node #newInstance into $instances
