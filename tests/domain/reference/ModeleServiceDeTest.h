#pragma once
// The record of a main service of `matiere` taught by `professeur` to a class or a group, the
// other fields at their defaults: what the service tests create or compare.
#include <cstdint>

#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"

namespace korvale::essai {

inline TArticleService ModeleService(uint32_t matiere, uint32_t professeur, uint32_t classe, uint32_t groupe) {
  TArticleService a;
  InitialiserArticleService(a);
  a.Matiere = matiere;
  a.Professeur = professeur;
  a.Classe = classe;
  a.Groupe = groupe;
  return a;
}

// That service made by the service operations; its record number, 0 when refused.
inline uint32_t NouveauServicePrincipal(uint32_t matiere, uint32_t professeur, uint32_t classe, uint32_t groupe) {
  return CreerService(ModeleService(matiere, professeur, classe, groupe), {}, false) ? TableService().NumeroCourant()
                                                                                     : 0u;
}

}  // namespace korvale::essai
