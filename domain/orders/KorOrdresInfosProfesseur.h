#pragma once
// The orders of the teacher information records (KorInfosProfesseur) and of the subjects
// (KorMatiere), the generated class of domain/orders/OrdreChampParIdent.h over one struct per field:
//   TOrdreModifierAdresse1InfosProfesseur .. 4   IdentInfosProfesseur (2), Adresse1..4 (3), cut to 32
//   TOrdreModifierPaysInfosProfesseur            IdentInfosProfesseur (2), NumeroPays (3): a value that
//                                                designates no country record is refused
//   TOrdreModifierLibelleLongMatiere             IdentMatiere (2), LibelleLong (3), cut to 65
//   TOrdreModifierCodeSconetMatiere              IdentMatiere (2), CodeSconet (3), cut to 6
// Refused writes answer "Affectation InfosProfesseur impossible" / "Affectation Matiere impossible".
// The unit installs the address orders as the teacher information's address change and the SCONET
// code order as the subjects' hook. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

namespace ordres_infos_professeur {
TTableDomaine& TableInfos();
TTableDomaine& TableMatieres();
bool EcrireAdresse(int32_t ligne, const std::string& texte);
bool EcrirePays(uint32_t pays);
bool EcrireLibelleLong(const std::string& texte);
bool EcrireCodeSconet(const std::string& texte);
}  // namespace ordres_infos_professeur

struct TChampInfosProfesseur {
  static constexpr const char* ProprieteIdent = "IdentInfosProfesseur";
  static constexpr bool IdentEntier = false;
  static constexpr const char* Echec = "Affectation InfosProfesseur impossible";
  static TTableDomaine& Table() { return ordres_infos_professeur::TableInfos(); }
  static bool EcrireAdresse(int32_t ligne, const std::string& texte) {
    return ordres_infos_professeur::EcrireAdresse(ligne, texte);
  }
};
template <int32_t Ligne>
using TChampAdresseInfosProfesseur = TChampAdresseParIdent<TChampInfosProfesseur, Ligne>;
struct TChampPaysInfosProfesseur : TChampInfosProfesseur {
  static constexpr const char* Propriete = "NumeroPays";
  static constexpr const char* Type = "Cardinal";
  static constexpr TTypeKind Genre = tkInteger;
  static void Parametrer(TSerializable& o, uint32_t pays) { o.EcrireParametreCardinal(3, pays); }
  static bool Ecrire(TSerializable& o) { return ordres_infos_professeur::EcrirePays(o.LireParametreCardinal(3)); }
};
struct TChampMatiere {
  static constexpr const char* ProprieteIdent = "IdentMatiere";
  static constexpr bool IdentEntier = false;
  static constexpr const char* Echec = "Affectation Matiere impossible";
  static constexpr const char* Type = "String";
  static constexpr TTypeKind Genre = tkLString;
  static TTableDomaine& Table() { return ordres_infos_professeur::TableMatieres(); }
};
struct TChampLibelleLongMatiere : TChampMatiere {
  static constexpr const char* Propriete = "LibelleLong";
  static void Parametrer(TSerializable& o, std::string_view texte) { o.EcrireParametreString(3, std::string(texte.substr(0, 65))); }
  static bool Ecrire(TSerializable& o) { return ordres_infos_professeur::EcrireLibelleLong(o.LireParametreString(3)); }
};
struct TChampCodeSconetMatiere : TChampMatiere {
  static constexpr const char* Propriete = "CodeSconet";
  static void Parametrer(TSerializable& o, std::string_view texte) { o.EcrireParametreString(3, std::string(texte.substr(0, 6))); }
  static bool Ecrire(TSerializable& o) { return ordres_infos_professeur::EcrireCodeSconet(o.LireParametreString(3)); }
};

// The orders, under their wire names (compiled once in KorOrdresInfosProfesseur.cpp, registered in this
// order).
#define ORDRES_INFOS_PROFESSEUR(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                          \
  ORDRE(t, TOrdreModifierAdresse1InfosProfesseur, TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<1>>) \
  ORDRE(t, TOrdreModifierAdresse2InfosProfesseur, TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<2>>) \
  ORDRE(t, TOrdreModifierAdresse3InfosProfesseur, TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<3>>) \
  ORDRE(t, TOrdreModifierAdresse4InfosProfesseur, TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<4>>) \
  ORDRE(t, TOrdreModifierPaysInfosProfesseur, TOrdreModifierChampParIdent<TChampPaysInfosProfesseur>)           \
  ORDRE(t, TOrdreModifierLibelleLongMatiere, TOrdreModifierChampParIdent<TChampLibelleLongMatiere>)             \
  ORDRE(t, TOrdreModifierCodeSconetMatiere, TOrdreModifierChampParIdent<TChampCodeSconetMatiere>)
KORVALE_DECLARER_ORDRES(ORDRES_INFOS_PROFESSEUR)

// Registers the classes and installs the teacher information's and the subjects' hooks
// (start-up, after the teachers and the subjects).
void InitialiserOrdresInfosProfesseur();
}  // namespace korvale
