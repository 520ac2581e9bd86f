/*
 * Runs the four tables of SCONET labelled codes, and the pairs joining professions to situations,
 * through the orders that create, rename and delete their entries. One scenario is repeated over
 * ENTITES, where function pointers stand for each table's own calls; the other tests take up what
 * spans several tables: clearing references, saving and reloading, an older record layout, an
 * order that travels as bytes. Calls that take no record number work on the table's current
 * record, so the order of the steps matters: NumeroCourant is noted after a creation, and the
 * table is positioned again before another entry is touched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "domain/orders/OrdresKor_LienParente.h"
#include "domain/orders/OrdresKor_Profession.h"
#include "domain/orders/OrdresKor_RelationProfessionSituation.h"
#include "domain/orders/OrdresKor_Situation.h"
#include "domain/orders/OrdresKor_StatutEleve.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/domain/OperationsBase.h"
#include "network/orders/FSModeRequete.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

// The students' and guardians' set-up with the four tables of labelled codes and the pairs.
class LibellesSconet : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
  }
  // A fatal assertion leaves only the function it stands in: a null result is not dereferenced
  // here, but the calling test goes on.
  static void VerifierCode(const IPtr<IResultatParCode>& r, uint32_t module, uint32_t code) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->DonnerCode(), module);
    EXPECT_EQ(r->DonnerCodeSecondaire(), code);
  }
  static void VerifierCode(TResultat* r, uint32_t module, uint32_t code, uint32_t numero) {
    essai::VerifierResultatParCode(r, module, code, numero);
  }
};

// One table of labelled codes, as the tests drive it.
struct TEntiteEssai {
  const char* nom;
  uint32_t module;
  size_t code;  // the SCONET code's capacity
  TTableDomaine& (*table)();
  // Takes the long label, the SCONET code, the genre (0 writes, 1 only checks) and a result
  // pointer, null when the test does not want the result.
  bool (*creer)(std::string_view, std::string_view, uint8_t, IPtr<IResultatParCode>*);
  // Like the next two, it names no record: it acts on the table's current one.
  bool (*modifierLibelle)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*modifierCode)(std::string_view, uint8_t, IPtr<IResultatParCode>*);
  bool (*supprimer)(bool, uint8_t, IPtr<IResultatParCode>*);
  TResultat* (*supprimerTableau)(TArrayOfNumero*, uint8_t);
};
// Gives an order class the plain function shape that TEntiteEssai stores. The array must outlive
// the order: the test reads what is left in it afterwards and frees it itself.
template <class TOrdre>
TResultat* SupprimerTableauEssai(TArrayOfNumero* articles, uint8_t genre) {
  auto* ordre = Creer<TOrdre>(articles, genre);
  TResultat* r = ordre->Executer();
  ordre->Free();
  return r;
}
const TEntiteEssai ENTITES[] = {
    {"statuts", MODULE_STATUT_ELEVE, 2, TableStatutEleve, CreerStatutEleve, ModifierLibelleLongStatutEleve,
     ModifierCodeSconetStatutEleve, SupprimerStatutEleve, SupprimerTableauEssai<TOrdreSupprimerTableauStatutsEleve>},
    {"liens", MODULE_LIEN_PARENTE, 1, TableLienParente, CreerLienParente, ModifierLibelleLongLienParente,
     ModifierCodeSconetLienParente, SupprimerLienParente, SupprimerTableauEssai<TOrdreSupprimerTableauLiensParente>},
    {"professions", MODULE_PROFESSION, 2, TableProfession, CreerProfession, ModifierLibelleLongProfession,
     ModifierCodeSconetProfession, SupprimerProfession, SupprimerTableauEssai<TOrdreSupprimerTableauProfessions>},
    {"situations", MODULE_SITUATION, 1, TableSituation, CreerSituation, ModifierLibelleLongSituation,
     ModifierCodeSconetSituation, SupprimerSituation, SupprimerTableauEssai<TOrdreSupprimerTableauSituations>},
};

TEST_F(LibellesSconet, TheGeneratedOrdersOfTheFourTables) {
  for (const TEntiteEssai& e : ENTITES) {
    SCOPED_TRACE(e.nom);
    TTableDomaine& t = e.table();
    EXPECT_EQ(t.Nombre(), 0u);  // a new base holds none
    ASSERT_TRUE(e.creer("Ouvrier", "", 0, nullptr));
    const uint32_t ouvrier = t.NumeroCourant();
    const int32_t compteur = t.Table()->DonnerCompteurIdent();
    IPtr<IResultatParCode> r;
    // A difference of case does not make a new label: code 37. The ident counter noted above must
    // not move, so a refused creation uses up no ident.
    EXPECT_FALSE(e.creer("OUVRIER", "", 0, &r));
    VerifierCode(r, e.module, 37);
    EXPECT_EQ(t.Table()->DonnerCompteurIdent(), compteur);

    const std::string long45(45, 'L');
    ASSERT_TRUE(e.creer(long45, "", 0, nullptr));
    const uint32_t long40 = t.NumeroCourant();
    // The label is read through the <1> layout for all four tables, though two of them hold
    // 2-character codes: it must lie at the same offset in both layouts.
    EXPECT_EQ(ArticleDe<TArticleLibellesSconet<1>>(t).LibelleLong.Lire(), std::string(40, 'L'));
    // Three characters exceed both capacities, so the stored length is the capacity itself: 2 for
    // statuts and professions, 1 for liens and situations.
    ASSERT_TRUE(e.modifierCode("ABC", 0, nullptr));
    EXPECT_EQ(ArticleDe<TArticleLibellesSconet<2>>(t).CodeSconet.Lire().size(), e.code);

    // Renamed to another's long label: 4, the old label kept.
    EXPECT_FALSE(e.modifierLibelle("ouvrier", 0, &r));
    VerifierCode(r, e.module, 4);
    // Genre 1 checks and writes nothing.
    EXPECT_TRUE(e.modifierLibelle("Cadre", 1, nullptr));
    // Fetching the record again by its number shows that neither the refused rename nor the genre
    // 1 one reached the table.
    ASSERT_TRUE(LireArticleXi(t.Xi(), long40));
    EXPECT_EQ(ArticleDe<TArticleLibellesSconet<1>>(t).LibelleLong.Lire(), std::string(40, 'L'));
    EXPECT_TRUE(e.supprimer(false, 1, nullptr));
    EXPECT_TRUE(t.Existe(long40));
    ASSERT_TRUE(e.supprimer(false, 0, nullptr));
    EXPECT_FALSE(e.supprimer(false, 0, &r));  // absent now
    VerifierCode(r, e.module, 3);

    // Genre 2 on an array holding a deleted record: the others go, code 9 for it.
    ASSERT_TRUE(e.creer("Employ\xE9", "", 0, nullptr));
    const uint32_t employe = t.NumeroCourant();
    // The qualifier is needed: inside the fixture, plain Creer finds the inherited helper that
    // makes students.
    auto* articles = korvale::Creer<TArrayOfNumero>(true, false);
    for (uint32_t n : {ouvrier, long40, employe}) articles->Ajouter(n);
    TResultat* tableau = e.supprimerTableau(articles, 2);
    ASSERT_NE(tableau, nullptr);
    EXPECT_TRUE(tableau->EstErreur());
    // The order takes out of the array the numbers it deleted, ouvrier and employe; long40,
    // already gone, stays and tells the caller what failed.
    ASSERT_EQ(articles->DonnerNombreElements(), 1);
    EXPECT_EQ(articles->DonnerElement(0), long40);
    EXPECT_EQ(t.Nombre(), 0u);
    articles->Free();
  }
}

TEST_F(LibellesSconet, DeletingAnEntryClearsTheReferencesToIt) {
  ASSERT_TRUE(CreerStatutEleve("Scolaire"));
  const uint32_t statut = TableStatutEleve().NumeroCourant();
  ASSERT_TRUE(CreerLienParente("M\xE8re"));
  const uint32_t lien = TableLienParente().NumeroCourant();
  TArticleEleve e = Modele("Durand", "Zoe");
  e.StatutCourant = e.StatutPrecedent = statut;
  // The second link here, and the second person of the guardian record below, are used so that a
  // clearing that stopped at the first would show.
  e.LienParente2 = lien;
  const uint32_t eleve = Creer(e);
  ASSERT_TRUE(CreerProfession("Employ\xE9", "54"));
  const uint32_t profession = TableProfession().NumeroCourant();
  TArticleResponsable m = ModeleResponsable("Durand", "Paul", "Durand", "Eve");
  m.Personnes[1].Profession = profession;
  const uint32_t responsable = CreerResponsableEssai(m);

  ASSERT_TRUE(PositionnerStatutEleveSurNumero(1));
  // Being in use does not block the deletion: the references are cleared instead.
  EXPECT_TRUE(EstStatutEleveCourantUtilise());
  ASSERT_TRUE(SupprimerStatutEleve());
  ASSERT_TRUE(PositionnerLienParenteSurNumero(1));
  ASSERT_TRUE(SupprimerLienParente());
  ASSERT_TRUE(PositionnerProfessionSurNumero(1));
  ASSERT_TRUE(SupprimerProfession());
  // A later entry takes the record number again: nothing points to it.
  ASSERT_TRUE(CreerStatutEleve("Apprenti"));
  EXPECT_EQ(TableStatutEleve().NumeroCourant(), statut);
  const TArticleEleve lu = Lire(eleve);
  EXPECT_EQ(lu.StatutCourant, 0u);
  EXPECT_EQ(lu.StatutPrecedent, 0u);
  EXPECT_EQ(lu.LienParente2, 0u);
  EXPECT_EQ(LireResponsable(responsable).Personnes[1].Profession, 0u);
}

TEST_F(LibellesSconet, KinshipLinksSurviveASaveWhenRecordNumbersDifferFromIdents) {
  ASSERT_TRUE(CreerLienParente("P\xE8re"));
  ASSERT_TRUE(CreerLienParente("M\xE8re"));
  ASSERT_TRUE(PositionnerLienParenteSurNumero(1));
  ASSERT_TRUE(SupprimerLienParente());
  ASSERT_TRUE(CreerLienParente("Tuteur"));  // ident 3, in the freed record
  const uint32_t tuteur = TableLienParente().NumeroCourant();
  const uint32_t mere = DonnerReferenceLienParente(2);
  // The test rests on this: were ident and record number equal, a file holding the wrong one of
  // the two would still read back correctly.
  ASSERT_NE(DonnerNumeroLienParente(tuteur), tuteur);
  TArticleEleve e = Modele("Durand", "Zoe");
  e.LienParente1 = mere;
  e.LienParente2 = tuteur;
  Creer(e);
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // A new base replaces the old one, so what follows can only come from the file.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  const TArticleEleve lu = Lire(1);
  // Labels are compared because a reload need not give the records the same numbers.
  EXPECT_EQ(DonnerLibelleLongLienParente(lu.LienParente1), "M\xE8re");
  EXPECT_EQ(DonnerLibelleLongLienParente(lu.LienParente2), "Tuteur");
}

TEST_F(LibellesSconet, AnOldSituationRecordAndTheLabelSearch) {
  // The 9.0.0 layout: ident at 0, a 4-character short label at 4 and a 40-character long one at 9,
  // each behind its length byte. That is 4 + 5 + 41 = 50 bytes, and the last two stay zero.
  std::vector<uint8_t> f(52, 0);
  octets_le::EcrireU32(f.data(), 4);
  EcrireTexteCourt(f.data() + 4, 4, "EMPL");
  EcrireTexteCourt(f.data() + 9, 40, "Employ\xE9");
  TTableDomaine& t = TableSituation();
  const TDispositionFichier& ancienne = t.DispositionDeVersion({"", 9, 0, 0, 0});
  ASSERT_EQ(ancienne.Taille, 52);
  EXPECT_EQ(t.DonnerClassePourVersion({"", 9, 0, 0, 0}), "TNetSituation9_0_0");
  TArticleSituation a{};
  ASSERT_TRUE(t.VersMemoire(ancienne, f.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 4u);
  EXPECT_EQ(a.LibelleCourt.Lire(), "EMPL");
  EXPECT_EQ(a.LibelleLong.Lire(), "Employ\xE9");
  // The old record carries no SCONET code, so the field comes out empty.
  EXPECT_EQ(a.CodeSconet.Lire(), "");
  ASSERT_EQ(t.DispositionCourante().Taille, 60);
  std::vector<uint8_t> courant(60);
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), reinterpret_cast<uint8_t*>(&a), courant.data(), 0));
  // In the current layout the long label directly follows the ident, at 4 instead of 9.
  EXPECT_EQ(LireTexteCourt(courant.data() + 4, 40), "Employ\xE9");

  ASSERT_TRUE(CreerProfession("Employ\xE9", "54"));
  const uint32_t employe = TableProfession().NumeroCourant();
  EXPECT_EQ(TProfession::RechercherParLibelle("employe"), employe);
  // The literal is split because a hexadecimal escape takes in all the hex digits after it: the e
  // would join \xE9.
  ASSERT_TRUE(CreerProfession("Employ\xE9" "e de bureau", ""));
  // The exact label still wins over a longer one that begins with it.
  EXPECT_EQ(TProfession::RechercherParLibelle("employe"), employe);
  ASSERT_TRUE(CreerProfession("Agent", ""));
  EXPECT_EQ(TProfession::RechercherParLibelle(" employe"), 0u);  // its first candidate is "Agent"
  EXPECT_EQ(TSituation::RechercherParLibelle("x"), 0u);
}

TEST_F(LibellesSconet, PairsOfAProfessionAndASituation) {
  ASSERT_TRUE(CreerProfession("Employ\xE9", "54"));
  const uint32_t profession = TableProfession().NumeroCourant();
  uint32_t situations[3];
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(CreerSituation("Situation " + std::to_string(i), "S"));
    situations[i] = TableSituation().NumeroCourant();
  }
  // Builds an order without running it, with the profession as parameter 2 and the situation as
  // parameter 3.
  const auto creer = [](uint32_t p, uint32_t s) {
    auto* ordre = korvale::Creer<TOrdreCreerRelationProfessionSituation>(uint8_t{0});
    ordre->EcrireParametreCardinal(2, p);
    ordre->EcrireParametreCardinal(3, s);
    return ordre;
  };
  for (uint32_t s : situations) ASSERT_EQ(ordres_entite::ExecuterIci(creer(profession, s)), nullptr);
  EXPECT_EQ(DonnerSituationsDeProfession(profession).size(), 3u);
  // Takes the situation first, the reverse of creer.
  EXPECT_TRUE(PositionnerRelationProfessionSituation(situations[1], profession));
  const uint32_t stockee = TableRelationProfessionSituation().NumeroCourant();
  // A pair already stored is refused with the number of the stored record; an unknown situation,
  // below, with the situation's own number.
  VerifierCode(ordres_entite::ExecuterIci(creer(profession, situations[1])), MODULE_RELATION_PROFESSION_SITUATION, 37,
               stockee);
  VerifierCode(ordres_entite::ExecuterIci(creer(profession, 99)), MODULE_RELATION_PROFESSION_SITUATION, 66, 99);

  // A profession that the server cannot find once the order travelled: 11, element -1.
  ASSERT_TRUE(CreerProfession("Cadre", ""));
  const uint32_t cadre = TableProfession().NumeroCourant();
  auto* envoye = creer(cadre, situations[0]);
  TBinaryFormatter requete;
  requete.EcrireObjet(envoye, Mode<TFSModeRequete>());
  const std::string octets = static_cast<TFluxMemoire*>(requete.DonnerFlux())->Texte();
  // This order is only written, never run, so the test frees it itself.
  envoye->Free();
  // Must follow the writing: the bytes still name Cadre when the table no longer holds it.
  ASSERT_TRUE(SupprimerProfession());
  TBinaryFormatter relu;
  relu.DonnerFlux()->Ecrire(octets.data(), int32_t(octets.size()));
  // Writing left the stream at its end; reading has to start from 0.
  relu.DonnerFlux()->DefinirPosition(0);
  auto* recu = dynamic_cast<TOrdreCreerRelationProfessionSituation*>(relu.LireObjetInstance(Mode<TFSModeRequete>()));
  ASSERT_NE(recu, nullptr);
  VerifierCode(ordres_entite::ExecuterIci(recu), MODULE_RELATION_PROFESSION_SITUATION, 11, 0xFFFFFFFFu);

  // Deleting a situation in three pairs: checked only in genre 1, then the pair and it go.
  ASSERT_TRUE(CreerProfession("Ouvrier", ""));
  const uint32_t ouvrier = TableProfession().NumeroCourant();
  ASSERT_EQ(ordres_entite::ExecuterIci(creer(ouvrier, situations[1])), nullptr);
  ASSERT_TRUE(CreerProfession("Artisan", ""));
  ASSERT_EQ(ordres_entite::ExecuterIci(creer(TableProfession().NumeroCourant(), situations[1])), nullptr);
  EXPECT_EQ(DonnerRelationsDeSituation(situations[1]).size(), 3u);
  ASSERT_TRUE(LireArticleXi(TableSituation().Xi(), situations[1]));
  EXPECT_TRUE(SupprimerSituation(false, 1));
  // 3 pairs of the first profession, 1 of Ouvrier and 1 of Artisan make 5, three of them with
  // situations[1]. Genre 1 leaves them all; the real deletion takes those three and leaves 2.
  EXPECT_EQ(TableRelationProfessionSituation().Nombre(), 5u);
  ASSERT_TRUE(SupprimerSituation());
  EXPECT_EQ(TableRelationProfessionSituation().Nombre(), 2u);
  EXPECT_FALSE(ExisteSituation(situations[1]));
  EXPECT_TRUE(DonnerRelationsDeSituation(situations[1]).empty());
}

}  // namespace
}  // namespace korvale
