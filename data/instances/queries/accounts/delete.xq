delete nodes doc("#doc")/velmora/exercice/plan_comptable//compt[@num = "#num"]
