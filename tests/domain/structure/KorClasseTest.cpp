/*
 * Checks classes and their levels: creation, notation and period dates, principal teachers, file
 * conversion, deletion, visibility and the yearly cleaning. Changes are made in two ways, by
 * functions acting on the current class inside `SurReference` and by `TraiterRequete` with a
 * request code, an ident and raw bytes; the tests then read a fresh copy of the record. Record
 * numbers and idents are distinct: links and lookups use numbers, requests use idents. Hooks and
 * request handlers are global, so the fixture saves or unregisters them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/netbase/domain/EtapesNettoyageAbsentes.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/NettoyageBase.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// The teacher set-up with the class and level tables too, and period dates of a school year.
class Classe : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    // The hooks are copied before any table is set up, so that what the set-up or a test installs
    // in them is not part of what `TearDown` restores.
    crochetsClasse_ = CrochetsClasse();
    crochetsNiveau_ = CrochetsNiveau();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    // The year starts on 2 September 2024. The first three dates that follow end the trimesters
    // and the last two end the semesters; the expected period dates in the tests come from here.
    essai::DonnerAnneeScolaireDeTest({EncoderDate(2024, 9, 2),
                                      {EncoderDate(2024, 11, 29), EncoderDate(2025, 3, 7), EncoderDate(2025, 7, 4),
                                       EncoderDate(2025, 1, 24), EncoderDate(2025, 7, 4)}});
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    // Handlers are registered globally and would outlive the fixture, so the families and every
    // code in the level and class ranges are set back to null.
    for (uint32_t famille : {0x0E0000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    for (uint32_t code = 0x800E0000; code <= 0x800E0302; ++code) EnregistrerRequete(code, 0, nullptr);
    for (uint32_t code = 0x80130000; code <= 0x80130302; ++code) EnregistrerRequete(code, 0, nullptr);
    CrochetsClasse() = crochetsClasse_;
    CrochetsNiveau() = crochetsNiveau_;
  }
  // Takes a record number and returns a copy, so a record read before a change can be compared
  // with one read after it.
  TArticleClasse LireClasse(uint32_t numero) {
    TArticleClasse a{};
    scolarite::TClasse::CopierArticle(numero, a);
    return a;
  }
  // Returns 0 when creation is refused. Otherwise the class just made, or brought back from
  // history, is the current one, which is why its number can be read at once.
  uint32_t CreerC(const std::string& nom) { return CreerClasse(nom) ? TableClasse().NumeroCourant() : 0; }
  TArticleNiveau LireNiveau(uint32_t numero) {
    TArticleNiveau a{};
    TNiveau::CopierArticle(numero, a);
    return a;
  }

 private:
  TCrochetsClasse crochetsClasse_;
  TCrochetsNiveau crochetsNiveau_;
};

TEST_F(Classe, ANewBaseHoldsTheBlankClassAndEightStandardLevelsOnce) {
  ASSERT_EQ(TableClasse().Nombre(), 1u);
  ASSERT_TRUE(RechercherClasse(1));
  EXPECT_EQ(TableClasse().NumeroCourant(), 1u);
  EXPECT_TRUE(EstClasseVierge());
  EXPECT_EQ(ClasseCourante().Active, 1);
  EXPECT_EQ(ClasseCourante().Visible, 1);
  ASSERT_EQ(DonnerNombreNiveaux(), 8u);
  TableNiveau().Parcourir([] {
    EXPECT_EQ(NiveauCourant().Utilisateur, 0) << NiveauCourant().Nom.Lire();
    return false;
  });
  ASSERT_TRUE(RechercherNiveau(1));
  EXPECT_TRUE(NiveauCourant().Nom.EstVide());
  // Sending the initial requests again is accepted but must not add a second blank class or
  // another set of levels, as the counts below confirm.
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130000, 0, 0, nullptr), 1);
  EXPECT_EQ(TableNiveau().TraiterRequete(0x800E0000, 0, 0, nullptr), 1);
  EXPECT_EQ(TableClasse().Nombre(), 1u);
  EXPECT_EQ(DonnerNombreNiveaux(), 8u);
  // Only the blank class: the walks that skip it call nothing.
  int appels = 0;
  // Returns false so that a walk would go on: each class wrongly visited would be counted, not
  // just the first.
  const auto compter = [&appels] { return ++appels, false; };
  ParcourirClassesActivesVisibles(compter);
  ParcourirClassesVisibles(compter);
  ParcourirClassesVisiblesNonHistoriques(compter);
  ParcourirClassesDeTroisieme(compter);
  EXPECT_EQ(appels, 0);
  EXPECT_EQ(DonnerNombreClassesActivesVisibles(), 0u);
}

TEST_F(Classe, CreationPlacesTheClassInTheLevelOfItsNameAndRevivesHistory) {
  const uint32_t sixieme = CreerC("6A");
  ASSERT_NE(sixieme, 0u);
  // The level is chosen from the first character of the class name: "6A" goes to "6EME", and
  // "bts1" below gives a level named with the capital "B".
  EXPECT_EQ(LireNiveau(LireClasse(sixieme).Niveau).Nom.Lire(), "6EME");
  // A letter that names no level makes one, added by a user.
  const uint32_t bts = CreerC("bts1");
  const TArticleNiveau b = LireNiveau(LireClasse(bts).Niveau);
  EXPECT_EQ(b.Nom.Lire(), "B");
  EXPECT_EQ(b.Utilisateur, 1);
  // History: revived by its name; a current name refuses and keeps the counter.
  ASSERT_TRUE(TableClasse().SurReference(sixieme, [] { return ModifierHistoriqueClasse(1); }));
  EXPECT_EQ(LireClasse(sixieme).Active, 0);
  // Read before the revival, so the final comparison shows that neither the revival nor the
  // refused creation moves this counter.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[11];
  // The name is matched without regard to case, and the same record number comes back, so links to
  // the class remain valid.
  EXPECT_EQ(CreerC("6a"), sixieme);
  EXPECT_EQ(LireClasse(sixieme).Historique, 0);
  EXPECT_EQ(LireClasse(sixieme).Active, 1);
  EXPECT_EQ(CreerC("6A"), 0u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[11], compteur);
}

TEST_F(Classe, NotationsSlotsAndCouncilDates) {
  const uint32_t c = CreerC("5B");
  TArticleClasse a = LireClasse(c);
  ASSERT_EQ(a.Notation, 1);
  const double t1 = EncoderDate(2024, 11, 29), s1 = EncoderDate(2025, 1, 24);
  EXPECT_EQ(a.DatesFinPeriodes[0], t1);
  EXPECT_EQ(a.IndicateursFinPeriodes[0], 1);
  // A date the user set in slot 2 stays when both divisions use the slot; slot 1 is cleared.
  const double choisie = EncoderDate(2025, 3, 14);
  // Bit n of the mask stands for slot n, and slot n is stored at index n - 1: 1 << 2 changes
  // `DatesFinPeriodes[1]`.
  ASSERT_TRUE(TableClasse().SurReference(c, [choisie] { return ModifierDatesFinPeriodesClasse(1 << 2, choisie); }));
  // Trimesters use slots 1 to 3 and semesters slots 2 and 3. Slot 1 is therefore emptied with its
  // indicator, and slot 2 keeps the user's 14 March instead of taking the first semester's end.
  ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(2); }));
  a = LireClasse(c);
  EXPECT_EQ(a.DatesFinPeriodes[0], 0);
  EXPECT_EQ(a.IndicateursFinPeriodes[0], 0);
  EXPECT_EQ(a.DatesFinPeriodes[1], choisie);
  EXPECT_EQ(a.DatesFinPeriodes[2], EncoderDate(2025, 7, 4));
  // Period dates: 2.0 fills only the empty slots, 1.0 resets, other dates are stored.
  const uint32_t ident = a.Ident;
  // The request is 16 bytes: the slot mask in byte 0 and the date as a double at offset 8. The
  // first mask selects slots 1 and 2.
  std::vector<uint8_t> d(16, 0);
  d[0] = (1 << 1) | (1 << 2);
  octets_le::EcrireDouble(d.data() + 8, 45000.0);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130210, ident, 16, d.data()), 1);
  EXPECT_EQ(LireClasse(c).DatesPeriodes[0], 45000.0);
  // Slot 1 already holds 45000.0 and slot 3 is empty, so a single request shows both outcomes: the
  // first is kept, the other filled with 24 January 2025, the end of the first semester.
  d[0] = (1 << 1) | (1 << 3);
  octets_le::EcrireDouble(d.data() + 8, 2.0);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130210, ident, 16, d.data()), 1);
  EXPECT_EQ(LireClasse(c).DatesPeriodes[0], 45000.0);  // not empty: kept
  EXPECT_EQ(LireClasse(c).DatesPeriodes[2], s1);       // semesters, slot 3: S1
  d[0] = 1 << 1;
  octets_le::EcrireDouble(d.data() + 8, 1.0);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130210, ident, 16, d.data()), 1);
  EXPECT_EQ(LireClasse(c).DatesPeriodes[0], EncoderDate(2024, 9, 2));
  // Council dates: rank 1 to 3 only; rank 4 changes nothing.
  std::vector<uint8_t> conseil(17, 0);
  // The request is 17 bytes, with the date as a double at 0 and the rank at 8. Rank and length are
  // tested one at a time: rank 4 with the right length, then rank 3 one byte short, then both
  // correct. Rank 3 lands at index 2.
  octets_le::EcrireDouble(conseil.data(), 45100.0);
  octets_le::EcrireU32(conseil.data() + 8, 4);
  const int avant = modifications;
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130206, ident, 17, conseil.data()), 0);
  EXPECT_EQ(modifications, avant);
  octets_le::EcrireU32(conseil.data() + 8, 3);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130206, ident, 16, conseil.data()), 0);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130206, ident, 17, conseil.data()), 1);
  EXPECT_EQ(LireClasse(c).DatesConseil[2], 45100.0);
  // An empty ident buffer: nothing, True.
  uint8_t vide[4] = {};
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130205, 1, 4, vide), 1);
  EXPECT_EQ(LireClasse(c).Notation, 2);
}

// The notation is 1, 2 or 3: another value over the wire, by ident or in the list form, is
// refused with the class (its end dates too) unchanged and nothing announced.
TEST_F(Classe, ThePeriodsFollowTheClassesDivision) {
  const uint32_t c = CreerC("4C");
  ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(2); }));
  // The period code learns a class's division through this hook, which answers with the notation,
  // or -1 for a class that does not exist.
  EXPECT_EQ(CrochetsPeriode().DonnerDecoupageClasse(c), 2);
  EXPECT_EQ(CrochetsPeriode().DonnerDecoupageClasse(999999), -1);
  // A trimester number read for a class in semesters takes its semester.
  uint32_t periode = 2;
  AdapterNumeroPeriodeAuDecoupageClasse(periode, c);
  EXPECT_EQ(periode, 5u);
}

// Tries each bad value in both request forms, then sends 3 to show that the same path accepts a
// valid notation. The byte comparison covers the record in full, so a change to the end dates made
// before the refusal would be caught too.
TEST_F(Classe, ANotationOtherThan1To3IsRefusedAndTheClassKeptAsItWas) {
  const uint32_t c = CreerC("4C");
  const TArticleClasse avant = LireClasse(c);
  ASSERT_EQ(avant.Notation, 1);
  EtatEnvoiDeTest envoi;
  const int modifiees = modifications;
  uint8_t tampon[8];
  // List form of the request: a count of 1, then one ident, 8 bytes in all. The notation itself
  // travels in the argument that carries the ident in the single form.
  octets_le::EcrireU32(tampon, 1);
  octets_le::EcrireU32(tampon + 4, avant.Ident);
  for (uint8_t notation : {0, 4, 9}) {
    DefinirRequeteCourante(0x80130204);
    EXPECT_EQ(TableClasse().TraiterRequete(0x80130204, avant.Ident, 1, &notation), 0) << int(notation);
    DefinirRequeteCourante(0x80130205);
    // The answer of the list form is not checked; what matters is that the record, the
    // modification counter and the notifications stay the same.
    TableClasse().TraiterRequete(0x80130205, notation, 8, tampon);
    const TArticleClasse apres = LireClasse(c);
    EXPECT_EQ(apres.Notation, 1) << int(notation);
    EXPECT_EQ(std::memcmp(&apres, &avant, sizeof avant), 0) << int(notation);
  }
  EXPECT_EQ(modifications, modifiees);
  EXPECT_TRUE(envoi.serveur.notifications.empty());
  const uint8_t continue_ = 3;
  DefinirRequeteCourante(0x80130204);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130204, avant.Ident, 1, &continue_), 1);
  EXPECT_EQ(LireClasse(c).Notation, 3);
  EXPECT_GT(modifications, modifiees);
}

// A notation change is one byte: data that stops short or runs on is refused alike, the class
// kept as it was.
TEST_F(Classe, ANotationChangeOfAnyLengthButOneByteIsRefused) {
  const uint32_t c = CreerC("4C");
  const TArticleClasse avant = LireClasse(c);
  ASSERT_EQ(avant.Notation, 1);
  // The first byte is a valid notation at every length tried, so the refusals can come from the
  // length alone.
  const uint8_t donnees[4] = {3, 0, 0, 0};
  for (uint32_t longueur : {0u, 2u, 4u}) {
    DefinirRequeteCourante(0x80130204);
    EXPECT_EQ(TableClasse().TraiterRequete(0x80130204, avant.Ident, longueur, donnees), 0) << longueur;
    const TArticleClasse apres = LireClasse(c);
    EXPECT_EQ(std::memcmp(&avant, &apres, sizeof avant), 0) << longueur;
  }
  DefinirRequeteCourante(0x80130204);
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130204, avant.Ident, 1, donnees), 1);
  EXPECT_EQ(LireClasse(c).Notation, 3);
}

TEST_F(Classe, PrincipalTeachersAndTheirWalk) {
  const uint32_t prof = Creer("PRINCIPAL");
  const uint32_t a = CreerC("4A"), b = CreerC("3B");
  // The teacher is first principal of 3B and second of 4A, so the walk and the archiving below
  // have to look at both positions.
  ASSERT_TRUE(TableClasse().SurReference(b, [prof] { return ModifierPremierProfesseurPrincipalClasse(prof); }));
  ASSERT_TRUE(TableClasse().SurReference(a, [prof] { return ModifierSecondProfesseurPrincipalClasse(prof); }));
  std::vector<uint32_t> vues;
  ParcourirClassesDuProfesseurPrincipal(prof, [&] { return vues.push_back(TableClasse().NumeroCourant()), false; });
  // 3B comes before 4A although 4A was created first: the walk does not follow the order of
  // creation.
  EXPECT_EQ(vues, (std::vector<uint32_t>{b, a}));
  EXPECT_EQ(DonnerNombreClassesDuProfesseurPrincipal(prof), 2u);
  EXPECT_TRUE(EstClasseDeTroisieme(b));
  EXPECT_TRUE(EstClasseDeQuatrieme(a));
  // Archiving the teacher takes it out of both.
  LireArticleXi(TableProfesseur().Xi(), prof);
  ASSERT_TRUE(ArchiverProfesseur());
  EXPECT_EQ(LireClasse(b).Professeur1, 0u);
  EXPECT_EQ(LireClasse(a).Professeur2, 0u);
}

TEST_F(Classe, AClassWithAnUnknownLevelLoadsWithoutOneAndAnOldOneWithoutPersonalisedTranscript) {
  TTableDomaine& t = TableClasse();
  // Apart from the bytes set here the record is zero, yet `Active` and `Visible` are expected to
  // be 1 after loading: the conversion supplies them.
  std::vector<uint8_t> f(TAILLE_FICHIER_CLASSE, 0);
  octets_le::EcrireU32(f.data(), 50);
  EcrireTexteCourt(f.data() + 4, 30, "2NDE C");
  f[35] = 2;
  octets_le::EcrireU32(f.data() + 36, 999);  // no such level
  f[49] = 1;                                 // personalised: not in the old layout
  TArticleClasse lu{};
  ASSERT_TRUE(t.VersMemoire(t.DispositionCourante(), f.data(), reinterpret_cast<uint8_t*>(&lu), 0));
  // A level number with no record behind it becomes 0 on loading, so a class never keeps a link to
  // a level that is not there.
  EXPECT_EQ(lu.Niveau, 0u);
  EXPECT_EQ(lu.RelevePersonnalise, 1);
  EXPECT_EQ(lu.Active, 1);
  EXPECT_EQ(lu.Visible, 1);
  // The same bytes are read with the older layout. Byte 49 still holds 1 and `lu` still holds 1
  // from the first read, so the 0 shows that the field is reset and not just left alone.
  ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion({"", 8, 0, 0, 0}), f.data(), reinterpret_cast<uint8_t*>(&lu), 0));
  EXPECT_EQ(lu.RelevePersonnalise, 0);
  EXPECT_EQ(lu.Nom.Lire(), "2NDE C");
}

TEST_F(Classe, LevelNamesAndTheDeletionQuestion) {
  ASSERT_TRUE(PositionnerNiveauTerminale());
  EXPECT_EQ(DonnerNomNiveau(true), "TERMINALE (7)");
  EXPECT_EQ(DonnerNomNiveau(false), "TERMINALE");
  // The number in brackets is added for a standard name. A change of case is enough to lose it,
  // since "Terminale" no longer equals "TERMINALE".
  ASSERT_TRUE(ModifierNomNiveau("Terminale"));  // the comparison with the standard names is exact
  EXPECT_EQ(DonnerNomNiveau(true), "Terminale");
  // The expected text goes through the translation, so the check holds with or without a
  // translated entry. A lower-case letter matches no level and comes back unchanged.
  EXPECT_EQ(DonnerNomNiveauDeCaractere("T"), TraduireCleOuDefaut("KorNiveauTERMINALE", "TERMINALE"));
  EXPECT_EQ(DonnerNomNiveauDeCaractere("t"), "t");
  // One standard level among three: the question names it, then asks for the rest.
  struct TAfficheurEssai : IAfficheurMessages {
    std::vector<std::string> messages;
    int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
      messages.push_back(m);
      return reponseOui;
    }
    void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  } afficheur;
  DefinirAfficheurMessages(&afficheur);
  ASSERT_TRUE(CreerNiveau("AUTRE", 1));
  ASSERT_TRUE(CreerNiveau("AUTRE2", 1));
  TListeNumerosLocale liste;
  for (const char* nom : {"6EME", "AUTRE", "AUTRE2"})
    AjouterDansListeNumeros(DonnerReferenceNiveauDeNom(nom), liste.liste);
  EXPECT_TRUE(SupprimerNiveauxAvecConfirmation(liste.liste));
  DefinirAfficheurMessages(nullptr);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  const std::string& q = afficheur.messages[0];
  const std::string fin =
      TraduireCleOuDefaut("KorNiveauVoulezVousSupprimerLeReste", "Voulez-vous supprimer les autres niveaux ?");
  // The question opens with the number of protected levels, here 1, and ends with the request to
  // delete the others. Both ends are checked and the wording between them is left free.
  EXPECT_EQ(q.substr(0, 2), "1 ");
  ASSERT_GE(q.size(), fin.size());
  EXPECT_EQ(q.substr(q.size() - fin.size()), fin);
  // The list is changed by the call: the deleted levels are taken out and the protected one
  // remains for the caller to see.
  ASSERT_EQ(liste.liste.nombre, 1u);  // the protected level
  EXPECT_EQ(DonnerElementListeNumeros(liste.liste, 1), DonnerReferenceNiveauDeNom("6EME"));
  EXPECT_EQ(DonnerReferenceNiveauDeNom("AUTRE"), 0u);
  EXPECT_EQ(DonnerReferenceNiveauDeNom("AUTRE2"), 0u);
}

TEST_F(Classe, DeletingALevelTakesItOffItsClassesAndStandardLevelsStay) {
  ASSERT_TRUE(CreerNiveau("BTS", 1));
  const uint32_t bts = TableNiveau().NumeroCourant();
  const uint32_t c = CreerC("BTS NRC");
  // A level named "BTS" already exists, yet the class gets "B", because automatic placement looks
  // at the first character. The class then has to be moved to "BTS" by hand.
  ASSERT_EQ(LireClasse(c).Niveau, DonnerReferenceNiveauDeNom("B"));
  ASSERT_TRUE(TableClasse().SurReference(c, [bts] { return ModifierNiveauClasse(bts); }));
  EXPECT_EQ(DonnerClassesDuNiveau(bts), "BTS NRC");
  EXPECT_TRUE(SupprimerNiveauDeReference(bts));
  EXPECT_FALSE(TableNiveau().Existe(bts));
  EXPECT_EQ(LireClasse(c).Niveau, 0u);
  // Starting from 8 levels, "BTS" and "B" made 10 and the deletion above left 9. No class uses "B"
  // any more, and this request brings the count back to 8.
  EXPECT_EQ(TableNiveau().TraiterRequete(0x800E0301, 0, 0, nullptr), 1);
  EXPECT_EQ(DonnerNombreNiveaux(), 8u);  // "B" went, the standard ones stay
}

TEST_F(Classe, DeletionRefusesTheBlankClassAndMakesHistoryOfClassesWithHistory) {
  const uint32_t a = CreerC("1A"), b = CreerC("1B");
  // The hook decides which classes have history, here just 1A. The fixture puts the original hooks
  // back afterwards.
  CrochetsClasse().AHistorique.Installer("essai", [a](uint32_t c) { return c == a; });
  std::vector<uint8_t> tampon(12);
  octets_le::EcrireU32(tampon.data(), 2);
  octets_le::EcrireU32(tampon.data() + 4, LireClasse(a).Ident);
  octets_le::EcrireU32(tampon.data() + 8, LireClasse(b).Ident);
  // One request treats its classes differently and still answers 1: 1A has history and is kept as
  // a historical class, while 1B is really deleted.
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130302, 0, 12, tampon.data()), 1);
  EXPECT_EQ(LireClasse(a).Historique, 1);
  EXPECT_FALSE(ExisteClasse(b));
  // Deleting everything also removes 1A, already historical, and leaves the blank class alone.
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130301, 0, 0, nullptr), 1);
  EXPECT_EQ(TableClasse().Nombre(), 1u);
  EXPECT_TRUE(RechercherClasse(1));
  EXPECT_EQ(TableClasse().TraiterRequete(0x80130300, 1, 0, nullptr), 1);  // found, but refused
  EXPECT_TRUE(RechercherClasse(1));
}

TEST_F(Classe, ThePerimeterHidesNamedClassesInMemoryOnly) {
  const uint32_t a = CreerC("3A");
  CreerC("3B");
  EXPECT_EQ(DonnerNombreClassesActivesVisibles(), 2u);
  const int avant = modifications;
  MasquerToutesClasses();
  // The modification counter has not moved, so hiding classes does not count as a change to the
  // base. The blank class also stays visible.
  EXPECT_EQ(modifications, avant);
  EXPECT_EQ(DonnerNombreClassesActivesVisibles(), 0u);
  EXPECT_EQ(LireClasse(1).Visible, 1);
  ASSERT_TRUE(AffecterVisibiliteClasseDeReference(a, 1));
  std::vector<std::string> noms;
  ParcourirClassesVisibles([&] { return noms.push_back(DonnerNomClasse()), false; });
  EXPECT_EQ(noms, (std::vector<std::string>{"3A"}));
  EXPECT_EQ(DonnerTexteNotationClasse(a), "Trimestres");
  // With no class the answer is the text for continuous notation, not an empty string.
  EXPECT_EQ(DonnerTexteNotationClasse(0), "Continue");
}

// The new year's cleaning: every class loses its principal teachers and council dates, keeps the
// rest; the step is reached through the base's cleaning.
TEST_F(Classe, TheNewYearsCleaningDropsTheYearsLinksOfEveryClass) {
  const uint32_t p1 = Creer("DURAND", "Anne"), p2 = Creer("MARTIN", "Paul");
  const uint32_t a = CreerC("3A"), b = CreerC("4B");
  ASSERT_TRUE(a && b);
  for (uint32_t c : {a, b}) {
    ASSERT_TRUE(TableClasse().SurReference(c, [&] {
      // The changes are chained with &&, so the first one refused stops the rest and fails the
      // assertion. Council dates 1 and 3 are set with a gap between them, and the notation is
      // changed so that its survival can be checked.
      return ModifierProfesseursPrincipauxClasse(p1, p2) && ModifierDateConseilClasse(1, false, EncoderDate(2024, 12, 2)) &&
             ModifierDateConseilClasse(3, false, EncoderDate(2025, 6, 2)) && ModifierNotationClasse(2);
    }));
  }
  // Copied before the cleaning; the ident and level compared at the end must be the same, so links
  // to the class still hold.
  const TArticleClasse avant = LireClasse(a);
  {
    essai::TEtapesNettoyageAbsentes absentes;
    NettoyerBase();
  }
  for (uint32_t c : {a, b}) {
    const TArticleClasse apres = LireClasse(c);
    EXPECT_EQ(apres.Professeur1, 0u);
    EXPECT_EQ(apres.Professeur2, 0u);
    for (double d : apres.DatesConseil) EXPECT_EQ(d, 0);
    EXPECT_EQ(apres.Notation, 2);
  }
  const TArticleClasse apres = LireClasse(a);
  EXPECT_EQ(apres.Ident, avant.Ident);
  EXPECT_EQ(apres.Nom.Lire(), "3A");
  EXPECT_EQ(apres.Niveau, avant.Niveau);
  // The blank teacher and the two created here: cleaning cuts the links from the classes without
  // deleting the teachers.
  EXPECT_EQ(DonnerNombreProfesseurs(), 3u);  // the teachers stay
}

}  // namespace
}  // namespace korvale
