for $compt in doc("#doc")/velmora/exercice/plan_comptable//compt[@num = "#num"]
return replace value of node $compt/@nom with "#nom"
