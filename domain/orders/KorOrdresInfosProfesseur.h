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
  static constexpr const char* NomsAdresse[4] = {
      "TOrdreModifierAdresse1InfosProfesseur", "TOrdreModifierAdresse2InfosProfesseur",
      "TOrdreModifierAdresse3InfosProfesseur", "TOrdreModifierAdresse4InfosProfesseur"};
  static bool EcrireAdresse(int32_t ligne, const std::string& texte) {
    return ordres_infos_professeur::EcrireAdresse(ligne, texte);
  }
};
template <int32_t Ligne>
using TChampAdresseInfosProfesseur = TChampAdresseParIdent<TChampInfosProfesseur, Ligne>;
struct TChampPaysInfosProfesseur : TChampInfosProfesseur {
  static constexpr const char* Nom = "TOrdreModifierPaysInfosProfesseur";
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
  static constexpr const char* Nom = "TOrdreModifierLibelleLongMatiere";
  static constexpr const char* Propriete = "LibelleLong";
  static void Parametrer(TSerializable& o, std::string_view texte) { o.EcrireParametreString(3, std::string(texte.substr(0, 65))); }
  static bool Ecrire(TSerializable& o) { return ordres_infos_professeur::EcrireLibelleLong(o.LireParametreString(3)); }
};
struct TChampCodeSconetMatiere : TChampMatiere {
  static constexpr const char* Nom = "TOrdreModifierCodeSconetMatiere";
  static constexpr const char* Propriete = "CodeSconet";
  static void Parametrer(TSerializable& o, std::string_view texte) { o.EcrireParametreString(3, std::string(texte.substr(0, 6))); }
  static bool Ecrire(TSerializable& o) { return ordres_infos_professeur::EcrireCodeSconet(o.LireParametreString(3)); }
};

using TOrdreModifierAdresse1InfosProfesseur = TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<1>>;
using TOrdreModifierAdresse2InfosProfesseur = TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<2>>;
using TOrdreModifierAdresse3InfosProfesseur = TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<3>>;
using TOrdreModifierAdresse4InfosProfesseur = TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<4>>;
using TOrdreModifierPaysInfosProfesseur = TOrdreModifierChampParIdent<TChampPaysInfosProfesseur>;
using TOrdreModifierLibelleLongMatiere = TOrdreModifierChampParIdent<TChampLibelleLongMatiere>;
using TOrdreModifierCodeSconetMatiere = TOrdreModifierChampParIdent<TChampCodeSconetMatiere>;

// Registers the classes and installs the teacher information's and the subjects' hooks
// (start-up, after the teachers and the subjects).
void InitialiserOrdresInfosProfesseur();

// The order classes above are compiled once, in KorOrdresInfosProfesseur.cpp
// (KORVALE_ORDRES_CHAMPS_INFOS_PROFESSEUR(template)); the other units that include this header use
// those instances.
#define KORVALE_ORDRES_CHAMPS_INFOS_PROFESSEUR(prefixe)                        \
  prefixe class TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<1>>;  \
  prefixe class TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<2>>;  \
  prefixe class TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<3>>;  \
  prefixe class TOrdreModifierChampParIdent<TChampAdresseInfosProfesseur<4>>;  \
  prefixe class TOrdreModifierChampParIdent<TChampPaysInfosProfesseur>;        \
  prefixe class TOrdreModifierChampParIdent<TChampLibelleLongMatiere>;         \
  prefixe class TOrdreModifierChampParIdent<TChampCodeSconetMatiere>;
KORVALE_ORDRES_CHAMPS_INFOS_PROFESSEUR(extern template)

}  // namespace korvale
