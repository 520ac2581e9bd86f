/*
 * Runs the places, with the departements and countries they refer to and the students born in
 * them, through direct calls, requests, the processing after loading and the mono-file. A place
 * refers to its departement and country by record number, 0 for none, while requests and files
 * carry idents that are translated on the way in. Deleting a referenced record clears the
 * references to it and keeps the records that held them. Deletions and label changes work on
 * current records, so the order of searches and calls matters.
 */
#include "domain/orientation/KorLieu.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orientation/KorDepartement.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Flux.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/orientation/OrientationDeTest.h"

namespace korvale {
namespace {

class Lieu : public essai::OrientationDeTest {
 protected:
  uint32_t Departement(const std::string& code, const std::string& nom) {
    return CreerDepartement(code, nom) ? TableDepartement().NumeroCourant() : 0;
  }
  // Gives 0 when the creation is refused; 0 for `departement` or `pays` means none.
  uint32_t CreerL(uint32_t departement, uint32_t pays, const std::string& nom) {
    return CreerLieu(departement, pays, nom) ? TableLieu().NumeroCourant() : 0;
  }
  // `a` is declared without a value, so InitialiserArticleEleve has to run before the fields are
  // set.
  uint32_t NeA(uint32_t lieu, const std::string& nom) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("Anne");
    a.DateNaissance = 40000;
    a.LieuNaissance = lieu;
    return TableEleve().Creer(OctetsArticle(a)) ? TableEleve().NumeroCourant() : 0;
  }
  uint32_t LieuNaissanceDe(uint32_t eleve) { return CopieArticle<TArticleEleve>(TableEleve(), eleve).LieuNaissance; }
  TArticleLieu Copie(uint32_t lieu) { return CopieArticle<TArticleLieu>(TableLieu(), lieu); }
};

TEST_F(Lieu, LabelsAndExactSearchesTellCaseApart) {
  const uint32_t rhone = Departement("69", "Rh\xF4ne");
  const uint32_t lyon = CreerL(rhone, 0, "Lyon");
  const uint32_t ailleurs = CreerL(0, 0, "Ailleurs");
  ASSERT_NE(lyon, 0u);
  // The departement's code follows the name in brackets only when the place has a departement, as
  // the next label shows.
  EXPECT_EQ(DonnerLibelleLieu(lyon), "Lyon (69)");
  EXPECT_EQ(DonnerLibelleLieu(ailleurs), "Ailleurs");
  EXPECT_EQ(DonnerLibelleLieu(0), "");
  EXPECT_EQ(DonnerNomDepartementDuLieu(Copie(lyon)), "Rh\xF4ne");
  // Names and codes are unique whatever their case; the exact searches need the same bytes.
  EXPECT_FALSE(CreerLieu(0, 0, "LYON"));
  EXPECT_FALSE(CreerDepartement("69", "Autre"));
  struct {
    const char* texte;
    uint32_t lieu;
  } const noms[] = {{"Lyon", lyon}, {"lyon", 0}, {"Lyo", 0}, {"Inconnu", 0}};
  // This search compares bytes and returns a record number, 0 for no match; "Lyo" shows that a
  // prefix does not match either. RechercherLieuParNom, just below, ignores case.
  for (const auto& n : noms) EXPECT_EQ(TLieu::RechercherParNom(n.texte), n.lieu) << n.texte;
  EXPECT_TRUE(RechercherLieuParNom("lyon"));
  EXPECT_EQ(TDepartement::RechercherParCode("69"), rhone);
  EXPECT_EQ(TDepartement::RechercherParCode("690"), 0u);  // longer than a code
  // Stored in lower case, so the exact search for "2A" fails while the other search finds it.
  ASSERT_NE(Departement("2a", "Corse-du-Sud"), 0u);
  EXPECT_EQ(TDepartement::RechercherParCode("2A"), 0u);
  EXPECT_TRUE(RechercherDepartementParCode("2A"));
}

TEST_F(Lieu, DeletionsClearWhatNamedTheRecord) {
  const uint32_t rhone = Departement("69", "Rh\xF4ne");
  const uint32_t pays = CreerPays("999", "Pays d'essai", "Nationalit\xE9 d'essai") ? TablePays().NumeroCourant() : 0;
  const uint32_t lyon = CreerL(rhone, pays, "Lyon");
  const uint32_t villeurbanne = CreerL(rhone, pays, "Villeurbanne");
  // One student for each place, so that deleting Lyon can be seen to clear Anne's birthplace and
  // leave Paul's.
  const uint32_t anne = NeA(lyon, "Martin"), paul = NeA(villeurbanne, "Durand");
  ASSERT_NE(anne, 0u);
  // A departement goes: its places stay, without it.
  TableDepartement().SurReference(rhone, SupprimerDepartementCourant);
  ASSERT_FALSE(TableDepartement().Existe(rhone));
  EXPECT_EQ(TableLieu().Nombre(), 2u);
  EXPECT_EQ(Copie(lyon).Departement, 0u);
  EXPECT_EQ(Copie(villeurbanne).Departement, 0u);
  // A country goes: its places stay, without it.
  ASSERT_TRUE(TablePays().SurReference(pays, [] {
    // Acts on the country SurReference made current. The lambda returns true whatever happens, so
    // it is the check on the place that shows the effect.
    SupprimerPays();
    return true;
  }));
  EXPECT_EQ(Copie(lyon).Pays, 0u);
  // A place goes: the students born there keep no birthplace; the others keep theirs.
  TableLieu().SurReference(lyon, SupprimerLieuCourant);
  EXPECT_FALSE(TableLieu().Existe(lyon));
  EXPECT_EQ(LieuNaissanceDe(anne), 0u);
  EXPECT_EQ(LieuNaissanceDe(paul), villeurbanne);
}

TEST_F(Lieu, UnusedPlacesGoAfterABaseWasConvertedOnly) {
  const uint32_t lyon = CreerL(0, 0, "Lyon");
  CreerL(0, 0, "Paris");
  CreerL(0, 0, "Nantes");
  NeA(lyon, "Martin");
  TraiterApresChargementTables();
  // Outside a conversion the processing keeps the places nobody was born in.
  EXPECT_EQ(TableLieu().Nombre(), 3u);
  // The operation must be open while the processing runs: it is all that sets this run apart from
  // the one before.
  base->CommencerOperation(OP_Conversion);
  TraiterApresChargementTables();
  base->TerminerOperation(OP_Conversion);
  // Paris and Nantes go; Lyon stays because a student was born there.
  EXPECT_EQ(TableLieu().Nombre(), 1u);
  EXPECT_TRUE(TableLieu().Existe(lyon));
}

TEST_F(Lieu, CreationAndReferenceChangesByRequest) {
  const uint32_t rhone = Departement("69", "Rh\xF4ne");
  const uint32_t identRhone = TableDepartement().DonnerIdent(rhone);
  // Taken before the refused creation, to compare with the value after it.
  const int32_t compteur = Compteur(26);
  // A departement given but absent creates nothing and leaves the counter.
  EXPECT_FALSE(CreerLieu(rhone + 10, 0, "Nulle part"));
  EXPECT_EQ(Compteur(26), compteur);
  // By request an unknown ident stands for none.
  const std::string lyon = essai::TDonnees().U32(identRhone).U32(0).Texte("Lyon", 30).Zeros(1).octets;
  const std::string nantes = essai::TDonnees().U32(12345).U32(0).Texte("Nantes", 30).Zeros(1).octets;
  // Two references of 4 bytes, a name of 1 + 30 bytes and one byte of filler: 4 + 4 + 31 + 1 = 40.
  ASSERT_EQ(lyon.size(), 40u);
  EXPECT_EQ(Requete(0x80220100, 0, lyon), 1);
  EXPECT_EQ(Requete(0x80220100, 0, nantes), 1);
  EXPECT_EQ(Copie(TLieu::RechercherParNom("Nantes")).Departement, 0u);
  const uint32_t identNantes = TableLieu().DonnerIdent(TLieu::RechercherParNom("Nantes"));
  EXPECT_EQ(Requete(0x80220201, identNantes, essai::TDonnees().U32(identRhone).octets), 1);
  EXPECT_EQ(Copie(TLieu::RechercherParNom("Nantes")).Departement, rhone);
  // An unknown ident is accepted here too: the request succeeds and clears the departement set
  // just before.
  EXPECT_EQ(Requete(0x80220201, identNantes, essai::TDonnees().U32(777).octets), 1);
  EXPECT_EQ(Copie(TLieu::RechercherParNom("Nantes")).Departement, 0u);
  // The name, as a ShortString; a name another place holds is refused.
  EXPECT_EQ(Requete(0x80220203, identNantes, essai::TDonnees().Texte("Nant", 4).octets), 1);
  EXPECT_NE(TLieu::RechercherParNom("Nant"), 0u);
  // The comparison ignores case, so "LYON" collides with the existing Lyon.
  EXPECT_EQ(Requete(0x80220203, identNantes, essai::TDonnees().Texte("LYON", 30).octets), 0);
  // No list deletion in the family.
  EXPECT_EQ(Requete(0x80220301, 0, essai::TDonnees().U32(1).U32(identNantes).octets), 0);
  EXPECT_NE(TLieu::RechercherParNom("Nant"), 0u);
}

TEST_F(Lieu, AnOlderFileHasNoPostalCodesAndIsWrittenBackInTheCurrentLayout) {
  const uint32_t rhone = Departement("69", "Rh\xF4ne");
  // Two records of 44 bytes: ident, departement, country, name, one byte of filler.
  std::string ancien;
  for (uint32_t ident : {40u, 41u}) {
    essai::TDonnees d;
    // The departement is written as its ident; the reading turns it back into a record number,
    // which is checked below against `rhone`.
    d.U32(ident).U32(TableDepartement().DonnerIdent(rhone)).U32(0).Texte(ident == 40 ? "Lyon" : "Bron", 30).Zeros(1);
    ancien += d.octets;
  }
  // 4 + 4 + 4 + 31 + 1 = 44 bytes a record, twice.
  ASSERT_EQ(ancien.size(), 88u);
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".LIE");
  ASSERT_NE(mono, nullptr);
  TFluxMemoire flux(ancien);
  // The version passed in tells the reader that these records have the older, shorter layout; the
  // count is 2.
  mono->Lire(flux, 2, {"", 9, 0, 1, 0});
  ASSERT_TRUE(RechercherLieu(40));
  EXPECT_EQ(LieuCourant().Nom.Lire(), "Lyon");
  EXPECT_EQ(LieuCourant().CodePostal.Lire(), "");
  EXPECT_EQ(LieuCourant().Departement, rhone);
  // The lambda runs before ModifierLieu is entered, so it copies the place that RechercherLieu(40)
  // left current and changes only the postal code.
  ASSERT_TRUE(ModifierLieu(40, [] {
    TArticleLieu a = LieuCourant();
    a.CodePostal.Ecrire("69001");
    return a;
  }()));
  TFluxMemoire courant;
  ASSERT_TRUE(mono->Ecrire(courant, nullptr));
  // Both records are written at 52 bytes, although they were read at 44.
  ASSERT_EQ(courant.Donnees().size(), 2u * 52);
  // The postal code follows the name: 4 + 4 + 4 + 31 = 43, where the older layout had its byte of
  // filler. The first record is Lyon, the one just changed.
  EXPECT_EQ(LireTexteCourt(courant.Donnees().data() + 43, 5), "69001");
}

}  // namespace
}  // namespace korvale
