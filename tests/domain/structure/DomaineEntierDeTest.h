#pragma once
// The whole domain started for a test suite: the base kernel, the network, the users and every
// domain table, over the test set-up of DomaineDeTest.h (`FinaliserDomaine` ends it).
#include "database/NoyauBase.h"
#include "domain/DemarrageDomaine.h"
#include "network/Reseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "users/ModuleUtilisateurs.h"

namespace korvale::essai {

// From the start, whatever ran before in this process: a domain already started is ended first.
inline void InitialiserDomaineEntierDeTest() {
  PreparerDomaineDeTest();
  InitialiserNoyauBase();
  InitialiserReseau();
  InitialiserUtilisateurs();
  FinaliserDomaine();
  InitialiserDomaine();
}

}  // namespace korvale::essai
