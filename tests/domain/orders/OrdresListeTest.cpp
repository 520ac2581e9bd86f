// An entity's orders declared as one list over the engine's test table (".ELE"): the classes the
// rows make, their wire names and parameters, what is registered, and the orders run from a stream.
#include "domain/orders/OrdresListe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/competences/OrdresKor_RelationEleveCompetence.h"
#include "domain/orders/KorOrdresRelationAgentDiscipline.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/values/ProprietesPubliees.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"

namespace korvale {

// Declared in the library's namespace, as an entity's order header does (the wire names of its
// verbs and of a change written by hand are given there, by the rows).
struct TEntiteEssaiListe {
  static constexpr const char* Extension = ".ELE";
  static constexpr uint32_t Module = 161;
  static constexpr int32_t CleUnique = 0;
};
// A second description of the same table for the same verb: each class takes its own row's name.
struct TEntiteEssaiListeDetruire : TEntiteEssaiListe {};
// A change struct that names no order: the row over its template names it.
struct TModifierRangEssaiListe {
  using Entite = TEntiteEssaiListe;
  static constexpr TParametreEntite Parametre = {"Rang", TTypeParametreEntite::Entier, essai::ChampEssai::Rang};
};
// A table with no order list names its verbs in its description.
struct TEntiteEssaiSansListe : TEntiteEssaiListe {
  static constexpr const char* NomSupprimer = "TOrdreSupprimerEssaiSansListe";
};
// The name, and the rank follows it (its length).
struct TModifierNomEssaiListe {
  static constexpr TParametreEntite Parametre = {"NomEleve", TTypeParametreEntite::Texte, essai::ChampEssai::Nom};
  static void AvantEcriture(uint8_t* article) {
    auto* a = reinterpret_cast<essai::TArticleEssai*>(article);
    a->Rang = int32_t(a->Nom.Lire().size());
  }
};

#define ORDRES_ESSAI_LISTE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                         \
  ORDRE(t, TOrdreCreerEssaiListeSurModele, TOrdreCreerSurModeleEntite<TEntiteEssaiListe>)                  \
  CHAMP(t, TModifierVilleEssaiListe, TOrdreModifierVilleEssaiListe, "VilleEleve", Texte, Ville,            \
        TOrdreModifierVilleTableauEssaisListe)                                                            \
  CHAMP(t, TModifierFrereEssaiListe, TOrdreModifierFrereEssaiListe, "NumeroFrere", Reference, Frere)       \
  PROPRE(t, TModifierNomEssaiListe, TOrdreModifierNomEssaiListe, TOrdreModifierNomTableauEssaisListe)     \
  LOCAL(t, TOrdreSupprimerEssaiListe, TOrdreSupprimerEntite<TEntiteEssaiListe>)                            \
  ORDRE(t, TOrdreDetruireEssaiListe, TOrdreSupprimerEntite<TEntiteEssaiListeDetruire>)                      \
  ORDRE(t, TOrdreModifierRangEssaiListe, TOrdreModifierChampEntite<TModifierRangEssaiListe>)
KORVALE_DECLARER_ORDRES(ORDRES_ESSAI_LISTE, TEntiteEssaiListe, essai::ChampEssai)
KORVALE_INSTANCIER_ORDRES(ORDRES_ESSAI_LISTE)

// The deletions by ident over the same table (OrdreSupprimerParIdent.h), as a unit's order header
// declares them; the second single order is given a record number.
struct TSuppressionEssai {
  static constexpr const char* ProprieteIdent = "IdentEssai";
  static constexpr const char* ProprieteTableau = "TableauIdentEssai";
  static constexpr const char* Format = "l'essai %s n'a pas \xE9t\xE9 supprim\xE9!";
  static TTableDomaine& Table() { return *DonnerTableDomaine(".ELE"); }
};
struct TSuppressionEssaiParNumero : TSuppressionEssai {
  static constexpr bool ParNumero = true;
};
// The staff-discipline list's deletion as its unit declares it (the parameters, the item and the
// longer name its failures are filed under, as clients see them), over the test table.
struct TSuppressionEssaiCommeAgentDiscipline : TSuppressionRelationAgentDiscipline {
  static TTableDomaine& Table() { return *DonnerTableDomaine(".ELE"); }
};
#define ORDRES_SUPPRESSION_ESSAI(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                         \
  ORDRE(t, TOrdreSupprimerEssaiParIdent, TOrdreSupprimerParIdent<TSuppressionEssai>)           \
  ORDRE(t, TOrdreSupprimerEssaiParNumero, TOrdreSupprimerParIdent<TSuppressionEssaiParNumero>) \
  ORDRE(t, TOrdreSupprimerTableauEssai, TOrdreSupprimerTableauParIdent<TSuppressionEssai>)     \
  ORDRE(t, TOrdreSupprimerTabEssaiCommeAgentDiscipline,                                          \
        TOrdreSupprimerTableauParIdent<TSuppressionEssaiCommeAgentDiscipline>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_ESSAI)
KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_ESSAI)

// The test table whose parent link refuses the parent's deletion while a record names it: a
// record with a child is an item that a list deletion cannot delete.
inline constexpr auto CHAMPS_ESSAI_PARENT_REFUSE = [] {
  std::array<TChampTable, std::size(essai::ChampEssai::CHAMPS)> champs{};
  for (size_t i = 0; i < champs.size(); ++i) champs[i] = essai::ChampEssai::CHAMPS[i];
  champs[essai::ChampEssai::Parent].Nature = champs[essai::ChampEssai::Parent].Nature.Refuser();
  return champs;
}();
inline constexpr TDescriptionTable DESCRIPTION_ESSAI_PARENT_REFUSE = [] {
  TDescriptionTable d = essai::DESCRIPTION_ESSAI;
  d.Champs = CHAMPS_ESSAI_PARENT_REFUSE;
  return d;
}();
static_assert(EstDescriptionValide(DESCRIPTION_ESSAI_PARENT_REFUSE));

namespace {

using essai::TArticleEssai;
namespace ChampEssai = essai::ChampEssai;

class OrdresListe : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    table = &EnregistrerTableDomaine(*description);
    KORVALE_ENREGISTRER_ORDRES(ORDRES_ESSAI_LISTE)
    KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_ESSAI)
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  uint32_t Nouveau(const std::string& nom) {
    TArticleEssai a{};
    table->InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Nom.Ecrire(nom);
    return table->Creer(reinterpret_cast<const uint8_t*>(&a)) ? table->NumeroCourant() : 0;
  }
  TArticleEssai Lire(uint32_t numero) {
    TArticleEssai a{};
    CopierArticleXi(table->Xi(), numero, reinterpret_cast<uint8_t*>(&a));
    return a;
  }
  // `ordre` written as a request, then read back and run here as the server does; its result.
  template <class O>
  static TResultat* ParLeFlux(O* ordre) {
    TBinaryFormatter requete;
    requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
    ordre->Free();
    requete.DonnerFlux()->DefinirPosition(0);
    auto* recu = dynamic_cast<O*>(requete.LireObjetInstance(Mode<TFSModeRequete>()));
    EXPECT_NE(recu, nullptr);
    if (recu == nullptr) return nullptr;
    TResultat* r = recu->Executer(Comportement<TComportementLocal>());
    recu->Free();
    return r;
  }
  // The message of a result ("" for none), the result freed.
  static std::string Message(TResultat* r) {
    const std::string message = r == nullptr ? "" : r->DonnerMessage();
    if (r != nullptr) r->Free();
    return message;
  }
  essai::TDossierEssai dossier{"ordresliste"};
  essai::PBaseDomaineDeTest base;
  const TDescriptionTable* description = &essai::DESCRIPTION_ESSAI;  // the table registered
  TTableDomaine* table = nullptr;
};

std::string NomDe(TClasse classe) { return classe->nom; }

// Each row's classes under the wire names it gives; every one but the local row registered, in
// the list's order (a unit change before its array form).
TEST_F(OrdresListe, EachRowNamesItsClassesAndRegistersAllButTheLocalOne) {
  const struct {
    TClasse classe;
    const char* nom;
    bool enregistree;
  } cas[] = {
      {TOrdreCreerEssaiListeSurModele::ClasseStatique(), "TOrdreCreerEssaiListeSurModele", true},
      {TOrdreModifierVilleEssaiListe::ClasseStatique(), "TOrdreModifierVilleEssaiListe", true},
      {TOrdreModifierVilleTableauEssaisListe::ClasseStatique(), "TOrdreModifierVilleTableauEssaisListe", true},
      {TOrdreModifierFrereEssaiListe::ClasseStatique(), "TOrdreModifierFrereEssaiListe", true},
      {TOrdreModifierNomEssaiListe::ClasseStatique(), "TOrdreModifierNomEssaiListe", true},
      {TOrdreModifierNomTableauEssaisListe::ClasseStatique(), "TOrdreModifierNomTableauEssaisListe", true},
      {TOrdreSupprimerEssaiListe::ClasseStatique(), "TOrdreSupprimerEssaiListe", false},
      {TOrdreDetruireEssaiListe::ClasseStatique(), "TOrdreDetruireEssaiListe", true},
      {TOrdreModifierRangEssaiListe::ClasseStatique(), "TOrdreModifierRangEssaiListe", true},
      // No row: the description's name.
      {TOrdreSupprimerEntite<TEntiteEssaiSansListe>::ClasseStatique(), "TOrdreSupprimerEssaiSansListe", false},
  };
  const std::vector<TClasse>& enregistrees = ClassesOrdresEnregistrees();
  std::vector<TClasse> attendues;
  for (const auto& c : cas) {
    EXPECT_EQ(NomDe(c.classe), c.nom);
    const bool trouvee = std::find(enregistrees.begin(), enregistrees.end(), c.classe) != enregistrees.end();
    EXPECT_EQ(trouvee, c.enregistree) << c.nom;
    EXPECT_EQ(TSingletonMetaInfo::DonnerMetaInfoParNom(c.nom) != nullptr, c.enregistree) << c.nom;
    if (c.enregistree) attendues.push_back(c.classe);
  }
  std::vector<TClasse> ordre;
  for (TClasse k : enregistrees)
    if (std::find(attendues.begin(), attendues.end(), k) != attendues.end()) ordre.push_back(k);
  EXPECT_EQ(ordre, attendues);
  // A change made from its row publishes its parameter under the row's name, on the row's field.
  EXPECT_STREQ(TModifierVilleEssaiListe::Parametre.Nom, "VilleEleve");
  EXPECT_EQ(TModifierVilleEssaiListe::Parametre.Type, TTypeParametreEntite::Texte);
  EXPECT_EQ(TModifierVilleEssaiListe::Parametre.Champ, ChampEssai::Ville);
  EXPECT_EQ(TModifierFrereEssaiListe::Parametre.Type, TTypeParametreEntite::Reference);
}

// The generated array change, a generated reference change and a hand-written change (with its
// hook) run from a stream, as a client sends them.
TEST_F(OrdresListe, TheOrdersOfTheListRunFromAStream) {
  const uint32_t a = Nouveau("A"), b = Nouveau("B"), c = Nouveau("C");
  auto* articles = Creer<TArrayOfNumero>(true, false);
  for (uint32_t n : {a, c}) articles->Ajouter(n);
  auto* villes = Creer<TOrdreModifierVilleTableauEssaisListe>(articles, uint8_t{2});
  villes->EcrireParametreString(2, "Lyon");
  EXPECT_EQ(ParLeFlux(villes), nullptr);
  articles->Free();
  EXPECT_EQ(Lire(a).Ville.Lire(), "Lyon");
  EXPECT_EQ(Lire(b).Ville.Lire(), "");
  EXPECT_EQ(Lire(c).Ville.Lire(), "Lyon");

  // The reference travels as an ident and comes back as the record's number.
  ASSERT_TRUE(LireArticleXi(table->Xi(), a));
  auto* frere = Creer<TOrdreModifierFrereEssaiListe>(uint8_t{0});
  frere->EcrireParametreCardinal(2, b);
  EXPECT_EQ(ParLeFlux(frere), nullptr);
  EXPECT_EQ(uint32_t{Lire(a).Frere}, b);

  ASSERT_TRUE(LireArticleXi(table->Xi(), b));
  auto* nom = Creer<TOrdreModifierNomEssaiListe>(uint8_t{0});
  nom->EcrireParametreString(2, "Bernard");
  EXPECT_EQ(ParLeFlux(nom), nullptr);
  EXPECT_EQ(Lire(b).Nom.Lire(), "Bernard");
  EXPECT_EQ(int32_t{Lire(b).Rang}, 7);  // the hand-written hook ran
}

// The deletions by ident: the struct names the parameters, the row the class.
TEST_F(OrdresListe, TheDeletionsByIdentTakeTheirParametersFromTheStructAndTheirNamesFromTheRows) {
  const struct {
    TClasse classe;
    const char* nom;
    const char* parametre;
    const char* type;
  } cas[] = {
      {TOrdreSupprimerEssaiParIdent::ClasseStatique(), "TOrdreSupprimerEssaiParIdent", "IdentEssai", "Cardinal"},
      {TOrdreSupprimerEssaiParNumero::ClasseStatique(), "TOrdreSupprimerEssaiParNumero", "IdentEssai", "Cardinal"},
      {TOrdreSupprimerTableauEssai::ClasseStatique(), "TOrdreSupprimerTableauEssai", "TableauIdentEssai",
       "TTableauIndices"},
  };
  for (const auto& c : cas) {
    EXPECT_STREQ(c.classe->nom, c.nom);
    EXPECT_TRUE(TSingletonMetaInfo::DonnerMetaInfoParNom(c.nom)) << c.nom << " is not registered";
    int parametres = 0;
    for (const TDescriptionPropriete& p : DonnerTableProprietes(c.classe))
      if (p.Position == 2) {
        ++parametres;
        EXPECT_STREQ(p.Nom, c.parametre) << c.nom;
        EXPECT_STREQ(p.NomDuType, c.type) << c.nom;
      }
    EXPECT_EQ(parametres, 1) << c.nom;
  }
}

// The single order sends the ident it is given, or the ident of the record number it is given;
// an ident that designates nothing is refused under the order's name.
TEST_F(OrdresListe, TheSingleDeletionSendsTheIdentGivenOrTheRecordNumbersIdent) {
  // A record deleted leaves its number to the next one, never its ident: D's ident is not its
  // record number.
  Nouveau("A");
  Nouveau("B");
  const uint32_t c = Nouveau("C");
  table->Supprimer();
  ASSERT_FALSE(table->Existe(c));
  const uint32_t d = Nouveau("D");
  const uint32_t ident = table->DonnerIdent(d);
  ASSERT_NE(ident, d);
  auto* parIdent = Creer<TOrdreSupprimerEssaiParIdent>(ident);
  EXPECT_EQ(parIdent->LireParametreCardinal(2), ident);
  parIdent->Free();
  auto* parNumero = Creer<TOrdreSupprimerEssaiParNumero>(d);
  EXPECT_EQ(parNumero->LireParametreCardinal(2), ident);
  EXPECT_EQ(Message(ParLeFlux(parNumero)), "");
  EXPECT_FALSE(table->Existe(d));
  EXPECT_EQ(Message(ParLeFlux(Creer<TOrdreSupprimerEssaiParIdent>(ident))),
            "Impossible de supprimer un article inexistant (TOrdreSupprimerEssaiParIdent)");
  EXPECT_EQ(table->Nombre(), 2u);
}

// The array deletes the records it names and skips the idents that designate nothing.
TEST_F(OrdresListe, TheArrayDeletionDeletesTheRecordsItNamesAndSkipsUnknownIdents) {
  const uint32_t a = Nouveau("A"), b = Nouveau("B"), c = Nouveau("C");
  TTableauIndices idents;
  idents.Ajouter(table->DonnerIdent(a));
  idents.Ajouter(999);
  idents.Ajouter(table->DonnerIdent(c));
  EXPECT_EQ(Message(ParLeFlux(Creer<TOrdreSupprimerTableauEssai>(&idents))), "");
  EXPECT_FALSE(table->Existe(a));
  EXPECT_TRUE(table->Existe(b));
  EXPECT_FALSE(table->Existe(c));
}

// The test table with the parent link that refuses its parent's deletion.
class OrdresListeParentRefuse : public OrdresListe {
 protected:
  OrdresListeParentRefuse() { description = &DESCRIPTION_ESSAI_PARENT_REFUSE; }
};

// A list deletion files the records it could not delete under one root, one item each: the root
// is the order's wire name, or the other name its struct gives (the staff-discipline list's
// failures go under its longer spelling, which is what clients read); the other records go.
TEST_F(OrdresListeParentRefuse, AListDeletionFilesItsFailingItemsUnderTheNameClientsSee) {
  const auto enfant = [this](uint32_t parent) {
    const uint32_t n = Nouveau("ENFANT");
    TArticleEssai a = Lire(n);
    a.Parent = parent;
    EXPECT_TRUE(table->SurReference(n, [&] { return table->ModifierArticle(reinterpret_cast<const uint8_t*>(&a)); }));
    return n;
  };
  const struct {
    TResultat* (*executer)(TTableauIndices* idents);
    const char* racine;
    const char* element;  // %u: the record number
  } cas[] = {
      {[](TTableauIndices* idents) { return ParLeFlux(Creer<TOrdreSupprimerTabEssaiCommeAgentDiscipline>(idents)); },
       "TOrdreSupprimerTableauRelationAgentDiscipline", "la relationAgentDiscipline %u n'a pas \xE9t\xE9 supprim\xE9!"},
      {[](TTableauIndices* idents) { return ParLeFlux(Creer<TOrdreSupprimerTableauEssai>(idents)); },
       "TOrdreSupprimerTableauEssai", "l'essai %u n'a pas \xE9t\xE9 supprim\xE9!"},
  };
  for (const auto& c : cas) {
    const uint32_t parent = Nouveau("PARENT"), seul = Nouveau("SEUL");
    const uint32_t fils = enfant(parent);
    TTableauIndices idents;
    idents.Ajouter(table->DonnerIdent(parent));
    idents.Ajouter(table->DonnerIdent(seul));
    TResultat* r = c.executer(&idents);
    ASSERT_NE(r, nullptr) << c.racine;
    EXPECT_EQ(r->DonnerMessage(), c.racine);
    ASSERT_EQ(r->NombreSousResultats(), 1) << c.racine;
    char element[96];
    std::snprintf(element, sizeof element, c.element, parent);
    EXPECT_EQ(r->SousResultat(0)->DonnerMessage(), element);
    r->Free();
    EXPECT_TRUE(table->Existe(parent)) << c.racine;
    EXPECT_FALSE(table->Existe(seul)) << c.racine;
    // The next case starts from an empty table.
    table->SurReference(fils, [this] { return table->Supprimer(); });
    table->SurReference(parent, [this] { return table->Supprimer(); });
    ASSERT_EQ(table->Nombre(), 0u) << c.racine;
  }
}

// A parameter sets a field of its kind: a reference a reference field, a text a text field, any
// other type a value field (a row that breaks this does not compile).
TEST(OrdresListeChamps, AParameterTypeFitsOnlyItsKindOfField) {
  using T = TTypeParametreEntite;
  const auto& champs = ChampEssai::CHAMPS;
  const struct {
    T type;
    int16_t champ;
    bool convient;
  } cas[] = {
      {T::Reference, ChampEssai::Parent, true},  {T::Cardinal, ChampEssai::Parent, false},
      {T::Reference, ChampEssai::Rang, false},   {T::Texte, ChampEssai::Ville, true},
      {T::Texte, ChampEssai::Points, false},     {T::Booleen, ChampEssai::Nom, false},
      {T::Entier, ChampEssai::Transport, true},  {T::DateHeure, ChampEssai::Entree, true},
      {T::Cardinal, ChampEssai::Marque, false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(EstParametreDuChamp(c.type, champs[size_t(c.champ)]), c.convient)
        << int(c.type) << " on field " << champs[size_t(c.champ)].Nom;
}

// A long-text change's field is a reference to the long-text store: any other reference, a text
// or a value field does not compile in its row.
TEST(OrdresListeChamps, ALongTextIsOnlyAReferenceToTheLongTextStore) {
  const struct {
    const TChampTable& champ;
    bool convient;
  } cas[] = {
      {champ_evaluation::CHAMPS[champ_evaluation::Observation], true},
      {champ_evaluation::CHAMPS[champ_evaluation::CommentValidation], true},
      {champ_evaluation::CHAMPS[champ_evaluation::Professeur], false},
      {champ_evaluation::CHAMPS[champ_evaluation::Evaluation], false},
      {ChampEssai::CHAMPS[ChampEssai::Parent], false},
      {ChampEssai::CHAMPS[ChampEssai::Nom], false},
  };
  for (const auto& c : cas) EXPECT_EQ(EstChampTexteLong(c.champ), c.convient) << c.champ.Nom;
  static_assert(EstChampTexteLong(champ_evaluation::CHAMPS[champ_evaluation::Observation]));
  static_assert(!EstChampTexteLong(ChampEssai::CHAMPS[ChampEssai::Frere]));
}

}  // namespace
}  // namespace korvale
