let $plan := doc("#doc")/velmora/exercice/plan_comptable
let $parent := ($plan//compt[@num = "#parentNum"], $plan)[1]
return insert node <compt num="#num" nom="#nom"/> into $parent
