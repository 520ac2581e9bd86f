/*
 * Checks the teachers' table with its companion information records: creation, archiving,
 * deletion, passwords, session rights, file layouts and name formats. Teacher calls mostly act on
 * the current row, which `Creer`, a search, `LireArticleXi` or `SurReference` selects, so the
 * order of lines inside a test matters. References locate rows in memory, while requests and files
 * use idents; the blank teacher has ident 1 and survives the deletions. The session's rights and
 * connected teacher are global, and tests that change them set them back. A second fixture adds
 * the services and course units, to observe the order of the cascades.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorInfosProfesseur.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/SecretsNotifications.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"
#include "users/MotDePasse.h"

namespace korvale {
namespace {

using Professeur = essai::ProfesseurDeTest;

// Teachers' passwords are stored coded, so a comparison with plain text goes through this
// decoding.
std::string MotDePasseClair(const TArticleProfesseur& a) { return TMotDePasse::DecoderTexte(a.MotDePasse.Lire()); }

TEST_F(Professeur, ANewBaseHoldsTheBlankTeacherOnceWithItsInformationRecord) {
  ASSERT_EQ(DonnerNombreProfesseurs(), 1u);
  ASSERT_TRUE(RechercherProfesseur(1));
  EXPECT_TRUE(EstProfesseurVide(Courant()));
  EXPECT_EQ(Courant().Marque, 1);
  EXPECT_EQ(Courant().AutorisationProfesseur, 1u);  // the default profile's record
  // No users base: the supervisor's password is the empty one.
  EXPECT_TRUE(Courant().MotDePasse.EstVide());
  EXPECT_EQ(Courant().MotDePassePersonnalise, 0);
  // A reference to a row of the information table, where even the blank teacher has a record of
  // its own.
  EXPECT_NE(Courant().InfosProfesseur, 0u);
  EXPECT_EQ(DonnerNombreInfosProfesseurs(), 1u);
  // The default content again, by request or by call, creates nothing.
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120000, 0, 0, nullptr), 1);
  CreerProfesseursParDefaut();
  EXPECT_EQ(DonnerNombreProfesseurs(), 1u);
  // The counter also stays at 1, so repeating the default content uses up no ident.
  EXPECT_EQ(CompteurProfesseurs(), 1);
}

TEST_F(Professeur, CreationGivesALoginAPasswordAndAnInformationRecord) {
  const uint32_t dupont = Creer("DUPONT", "Jean");
  ASSERT_NE(dupont, 0u);
  EXPECT_EQ(Courant().Marque, 1);
  EXPECT_EQ(MotDePasseClair(Courant()), "%pelinaxe84&");  // the record's own: the default one
  // A teacher has two passwords: the one in the teacher's record, checked just above, and a
  // generated one in the information record, checked from here on.
  const TArticleInfosProfesseur infos = Infos(dupont);
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(infos), "DUPONT");
  const std::string mdp = DonnerMotDePasseInfosProfesseur(infos);
  EXPECT_EQ(mdp.size(), 6u);
  EXPECT_EQ(std::set<char>(mdp.begin(), mdp.end()).size(), 6u);  // no repeated character
  // A generated password is not flagged as personalised.
  EXPECT_EQ(infos.MotDePassePersonnalise, 0);
  EXPECT_EQ(infos.IdentifiantENT.Lire().size(), 36u);
  EXPECT_EQ(infos.IndicatifPortable.Lire(), "+33");
}

TEST_F(Professeur, SMSCountsSplitTheListedTeachersByTheirNumbers) {
  // Takes SMS on a usable number; on a number the check refuses; takes none; takes them with no number.
  struct Cas {
    const char* nom;
    uint8_t sms;
    const char* portable;
  };
  TListeNumerosLocale liste;
  for (const Cas& c : {Cas{"BON", 1, "0612345678"}, Cas{"MAUVAIS", 1, "0800"}, Cas{"SANS", 0, "0612345678"},
                       Cas{"VIDE", 1, ""}}) {
    const uint32_t p = Creer(c.nom);
    ASSERT_NE(p, 0u);
    // The result is required when SMS is being allowed; for 0, which asks for no SMS, either
    // answer will do.
    ASSERT_TRUE(ModifierSMSAutoriseProfesseur(c.sms) || c.sms == 0);
    // VIDE is left without a number, which is the case it stands for.
    if (*c.portable != 0) {
      ASSERT_TRUE(ModifierTelephonePortableProfesseur(c.portable));
    }
    AjouterDansListeNumeros(p, liste.liste);
  }
  // Replaces the number check with a simple rule: the number must start with "06". Searching
  // backwards from position 0 can match at the very start and nowhere else, so "0800" is refused.
  ServicesResponsable().EstNumeroSMSValide.Installer("essai", [](const std::string&, const std::string& numero) {
    return numero.rfind("06", 0) == 0;
  });
  // The three counts divide the four teachers: BON can be reached, MAUVAIS has an unusable number,
  // and SANS and VIDE count as without SMS, which makes 1 + 1 + 2 = 4.
  EXPECT_EQ(DonnerNombreProfesseursJoignablesParSMS(liste.liste), 1u);
  EXPECT_EQ(DonnerNombreProfesseursSMSInvalide(liste.liste), 1u);
  EXPECT_EQ(DonnerNombreProfesseursSansSMS(liste.liste), 2u);
  // Creation marks a teacher, so this call must also unmark the others. MAUVAIS alone stays
  // marked; having no SMS at all is not the same as having an invalid number.
  MarquerProfesseursSansSMSValide(liste.liste);
  EXPECT_EQ(DonnerNombreProfesseursMarquesSaufVide(), 1u);
  // `valeurs` is indexed from 0, so element 1 is the second teacher created, MAUVAIS.
  EXPECT_EQ(Lire(liste.liste.valeurs[1]).Marque, 1);
  ServicesResponsable().EstNumeroSMSValide.Retirer("essai");
}

TEST_F(Professeur, SmallQueriesOverListedTeachers) {
  const uint32_t a = Creer("ALPHA", "Ana"), b = Creer("BETA", "Bob");
  ASSERT_TRUE(TableProfesseur().SurReference(a, [] { return ModifierTelephonePortableProfesseur("0611"); }));
  ASSERT_TRUE(TableProfesseur().SurReference(b, [] { return ModifierSMSAutoriseProfesseur(1); }));
  EXPECT_TRUE(ExisteProfesseur(a));
  EXPECT_FALSE(ExisteProfesseur(999));
  EXPECT_EQ(DonnerTelephoneSMSProfesseurDeReference(a).second, "0611");
  // The permission alone decides: `b` allows SMS without having a number and qualifies, while `a`
  // has a number but no permission and does not.
  EXPECT_TRUE(EstDestinataireSMSProfesseurDeReference(b));
  EXPECT_FALSE(EstDestinataireSMSProfesseurDeReference(a));
  // With both flags false the first names Ana and Bob are left out.
  EXPECT_EQ(DonnerListeCiviliteNomProfesseurs({a, b}, false, false, ", "), "ALPHA, BETA");
  EXPECT_EQ(DonnerListeCiviliteNomProfesseurs({}, false, false, ", "), "");
  TListeNumerosLocale liste;
  ParcourirProfesseursDeCivilite(0, [&] { return AjouterProfesseurDansListe(liste.liste); });
  EXPECT_GE(liste.liste.nombre, 2u);  // the blank teacher too
  ASSERT_TRUE(TableProfesseur().SurReference(1, [] { return EstProfesseurSansNom(); }));
  // None of the listed teachers has been given a file number, so the maximum is 0.
  EXPECT_EQ(DonnerNumeroFichierEnseignantMax(liste.liste), 0u);
}

TEST_F(Professeur, AnArchivedNamesakeComesBackAndAnActiveOneRefusesTheCreation) {
  const uint32_t dupont = Creer("DUPONT", "Jean");
  // Read now, while the teacher is current, to check later that the same row comes back under the
  // same ident.
  const uint32_t ident = Table().IdentCourant();
  const uint32_t anciennesInfos = Lire(dupont).InfosProfesseur;
  ASSERT_TRUE(ArchiverProfesseur());
  EXPECT_EQ(Lire(dupont).Historique, 1);
  EXPECT_EQ(Lire(dupont).Marque, 1);  // archiving keeps the mark
  const int32_t compteur = CompteurProfesseurs();
  // No second row is made: the creation finds the archived namesake, makes it active again and
  // returns its reference. That is also why the counter below does not move.
  EXPECT_EQ(Creer("dupont", "JEAN"), dupont);  // names compare without case
  EXPECT_EQ(Table().IdentCourant(), ident);
  EXPECT_EQ(Lire(dupont).Historique, 0);
  EXPECT_EQ(Lire(dupont).Marque, 1);
  EXPECT_EQ(CompteurProfesseurs(), compteur);
  const uint32_t nouvellesInfos = Lire(dupont).InfosProfesseur;
  EXPECT_NE(nouvellesInfos, 0u);
  // Either the old information record is the one now in use, or it must be gone. An old record
  // still present beside a new one would belong to nobody.
  EXPECT_FALSE(TableInfosProfesseur().Existe(anciennesInfos) && anciennesInfos != nouvellesInfos);
  // Active: refused, the counter and the information table unchanged.
  const uint32_t infos = DonnerNombreInfosProfesseurs();
  // The same creation gives 0 once the namesake is active, where the archived one was revived.
  EXPECT_EQ(Creer("DUPONT", "Jean"), 0u);
  EXPECT_EQ(CompteurProfesseurs(), compteur);
  EXPECT_EQ(DonnerNombreInfosProfesseurs(), infos);
  // The next creation takes the next ident.
  ASSERT_NE(Creer("MARTIN"), 0u);
  EXPECT_EQ(Table().IdentCourant(), uint32_t(compteur) + 1);
}

TEST_F(Professeur, DeletingEveryTeacherLeavesExactlyTheBlankTeacher) {
  for (const char* nom : {"A", "B", "C"}) Creer(nom);
  ASSERT_EQ(DonnerNombreProfesseurs(), 4u);
  // Three teachers and the blank one make four. The request removes the three together with their
  // information records and leaves the blank teacher with its own.
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120301, 0, 0, nullptr), 1);
  ASSERT_EQ(DonnerNombreProfesseurs(), 1u);
  EXPECT_TRUE(RechercherProfesseur(1));
  EXPECT_EQ(DonnerNombreInfosProfesseurs(), 1u);
}

TEST_F(Professeur, DeleteOrArchiveKeepsTeachersWithHistoryAndAnswersNothing) {
  const uint32_t ancien = Creer("ANCIEN");
  const uint32_t nouveau = Creer("NOUVEAU");
  // The hook decides between the two outcomes below: a teacher with history is archived, one
  // without is deleted.
  CrochetsProfesseur().AHistorique.Installer("essai", [ancien](uint32_t p) { return p == ancien; });
  // The buffer starts with the number of idents, followed by the idents themselves.
  const std::vector<uint8_t> tampon = Tampon({Lire(ancien).Ident, Lire(nouveau).Ident});
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120302, 0, uint32_t(tampon.size()), tampon.data()), 1);
  EXPECT_EQ(Lire(ancien).Historique, 1);
  EXPECT_FALSE(Table().Existe(nouveau));
  // A count running past the data is refused.
  std::vector<uint8_t> court = Tampon({Lire(ancien).Ident});
  // Overwrites the count with 2 while a single ident follows.
  octets_le::EcrireU32(court.data(), 2);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120302, 0, uint32_t(court.size()), court.data()), 0);
}

TEST_F(Professeur, RecordPasswordsHistoryAndMark) {
  const uint32_t p = Creer("DURAND");
  // The same decoded text (coded anew) writes nothing and succeeds.
  const int avant = modifications;
  // The second argument asks for a personalised password, as the next call shows by setting the
  // flag. Here the decoded text equals the present password, so the call stops before writing and
  // the flag stays 0.
  EXPECT_TRUE(ModifierMotDePasseArticleProfesseur(TMotDePasse::CoderTexte("%pelinaxe84&"), true));
  EXPECT_EQ(modifications, avant);
  EXPECT_EQ(Courant().MotDePassePersonnalise, 0);
  EXPECT_TRUE(ModifierMotDePasseArticleProfesseur(TMotDePasse::CoderTexte("SECRET"), true));
  EXPECT_EQ(MotDePasseClair(Lire(p)), "SECRET");
  EXPECT_EQ(Lire(p).MotDePassePersonnalise, 1);
  // Changing the history field this way clears the mark and changing it back sets it, whereas
  // `ArchiverProfesseur` leaves the mark alone.
  EXPECT_TRUE(ModifierHistoriqueProfesseur(1));
  EXPECT_EQ(Lire(p).Marque, 0);
  EXPECT_TRUE(ModifierHistoriqueProfesseur(0));
  EXPECT_EQ(Lire(p).Marque, 1);
  // Three generated passwords differ, each of 6 characters.
  TListeNumerosLocale liste;
  for (const char* nom : {"E", "F", "G"}) AjouterDansListeNumeros(Creer(nom), liste.liste);
  GenererMotsDePasseArticleProfesseurs(liste.liste);
  ASSERT_EQ(liste.liste.nombre, 3u);
  std::set<std::string> vus;
  for (uint32_t i = 1; i <= 3; ++i) {
    // `DonnerElementListeNumeros` counts from 1, unlike direct indexing of `valeurs`.
    const std::string clair = MotDePasseClair(Lire(DonnerElementListeNumeros(liste.liste, i)));
    EXPECT_EQ(clair.size(), 6u);
    vus.insert(clair);
  }
  EXPECT_EQ(vus.size(), 3u);
  // A civility that designates nothing: nothing done, the list left as given.
  ModifierCiviliteProfesseurs(liste.liste, 7);
  EXPECT_EQ(liste.liste.nombre, 3u);
  EXPECT_EQ(Lire(DonnerElementListeNumeros(liste.liste, 1)).Civilite, 0u);
}

TEST_F(Professeur, ChangeNoticesCarryThePasswordOnlyToSessionsThatManageTeachers) {
  const uint32_t p = Creer("DUPONT", "Jean");
  const TArticleProfesseur a = Lire(p);
  ASSERT_FALSE(a.MotDePasse.EstVide());
  // The notice as the base sends it: command, table, ident, then the stored record.
  const TDispositionFichier& f = Table().DispositionCourante();
  // The header takes 1 byte for the command, 4 for the table number and 4 for the ident, so the
  // record starts at 9.
  std::string notice(9 + f.Taille, '\0');
  notice[0] = static_cast<char>(CM_Modification);
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(notice.data()) + 1, static_cast<uint32_t>(Table().NumeroTable()));
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(notice.data()) + 5, a.Ident);
  ASSERT_TRUE(Table().VersFichier(f, reinterpret_cast<const uint8_t*>(&a), reinterpret_cast<uint8_t*>(notice.data()) + 9, 0));
  ASSERT_TRUE(ContientSecretsNotification(notice, false));
  // Plays one receiving session: it sets the management right and the connected teacher, takes the
  // notice as that session would get it, and decodes the record from byte 9 on. The original
  // notice is left intact, so the same one serves the three sessions tried below.
  const auto recu = [&](bool gestion, uint32_t professeur) {
    DonnerGestion(gestion);
    ModifierProfesseurConnecte(professeur);
    const std::string copie = NotificationPourConnexion(notice, false, 1);
    TArticleProfesseur r{};
    Table().VersMemoire(f, reinterpret_cast<const uint8_t*>(copie.data()) + 9, reinterpret_cast<uint8_t*>(&r), CM_Modification);
    return r;
  };
  // A managing administration session reads it whole.
  TArticleProfesseur r = recu(true, 0);
  EXPECT_EQ(r.MotDePasse.Lire(), a.MotDePasse.Lire());
  // Without the right, or as a teacher (even this very one): the password blanked, the rest intact.
  for (const auto& [gestion, professeur] : {std::pair{false, 0u}, std::pair{true, p}}) {
    r = recu(gestion, professeur);
    EXPECT_TRUE(r.MotDePasse.EstVide());
    EXPECT_EQ(r.Nom.Lire(), "DUPONT");
    EXPECT_EQ(r.Ident, a.Ident);
  }
  // The lambda changed global session settings, so they are returned to a managing administration
  // session.
  ModifierProfesseurConnecte(0);
  DonnerGestion(true);
}

TEST_F(Professeur, PasswordsAndProfilesComeOnlyFromAManagingSessionOrTheTeachersOwn) {
  const uint32_t a = Creer("AUBERT");
  const uint32_t b = Creer("BLANC");
  const uint32_t identA = Lire(a).Ident, identB = Lire(b).Ident;
  // The request body is 17 bytes: the coded password in the first 16, then one flag byte.
  std::vector<uint8_t> mdp(17, 0);
  const std::string code = TMotDePasse::CoderTexte("NOUVEAU1");
  std::copy(code.begin(), code.end(), mdp.begin());
  mdp[16] = 1;
  // A's own session: its password only.
  DonnerGestion(true);
  ModifierProfesseurConnecte(a);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120203, identB, 17, mdp.data()), 0);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120203, identA, 17, mdp.data()), 1);
  EXPECT_EQ(MotDePasseClair(Lire(a)), "NOUVEAU1");
  EXPECT_NE(MotDePasseClair(Lire(b)), "NOUVEAU1");
  // A request that takes a list of idents is refused as well when it names another teacher.
  const std::vector<uint8_t> buffer = Tampon({identB});
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120204, 0, uint32_t(buffer.size()), buffer.data()), 0);
  uint8_t profil[4] = {};
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x8012020D, identB, 4, profil), 0);
  // An administration session without the right: refused too.
  ModifierProfesseurConnecte(0);
  DonnerGestion(false);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120203, identB, 17, mdp.data()), 0);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x8012020D, identB, 4, profil), 0);
  // With the right: done. The profile is read as an ident: 0 removes it, an unknown one is refused.
  DonnerGestion(true);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120203, identB, 17, mdp.data()), 1);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x8012020D, identB, 4, profil), 1);
  EXPECT_EQ(Lire(b).AutorisationProfesseur, 0u);
  // No profile has ident 9, so the request is refused, whereas the 0 sent just before was accepted
  // and removed the profile.
  octets_le::EcrireU32(profil, 9);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x8012020D, identB, 4, profil), 0);
  // Data shorter than the code reads are refused.
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120203, identB, 16, mdp.data()), 0);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x8012020D, identB, 3, profil), 0);
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120100, 0, 47, mdp.data()), 0);
  // The code belongs to the teachers' requests but matches no operation, so it is answered with 0.
  EXPECT_EQ(TableProfesseur().TraiterRequete(0x80120299, identB, 0, nullptr), 0);
}

TEST_F(Professeur, TheRepairsGiveActiveTeachersARecordAndTakeArchivedOnesAway) {
  const uint32_t actif = Creer("ACTIF");
  // Acts on the current row, so it has to come before ARCHIVE is created. The personalised
  // password is what the rebuilt information record must recover.
  ASSERT_TRUE(ModifierMotDePasseArticleProfesseur(TMotDePasse::CoderTexte("GARDE123"), true));
  const uint32_t archive = Creer("ARCHIVE");
  ASSERT_TRUE(ArchiverProfesseur());
  ASSERT_NE(Lire(archive).InfosProfesseur, 0u);  // archiving keeps it until the repairs
  // The active teacher loses its information record.
  LireArticleXi(Table().Xi(), actif);
  SupprimerInfosProfesseurDeReference(Courant().InfosProfesseur);
  TArticleProfesseur sans = Courant();
  // Deleting the information record is followed by clearing the teacher's link to it, which gives
  // the repair an active teacher without a record.
  sans.InfosProfesseur = 0;
  ASSERT_TRUE(ModifierArticleProfesseur(sans, false));
  VerifierProfesseursApresChargement();
  Table().Parcourir([&] {
    // Comparing two conditions checks both directions at once: an active teacher must have an
    // information record and an archived one must not. The blank teacher is covered too.
    EXPECT_EQ(Courant().Historique == 0, Courant().InfosProfesseur != 0) << Courant().Nom.Lire();
    return false;
  });
  const TArticleInfosProfesseur infos = Infos(actif);
  EXPECT_EQ(DonnerMotDePasseInfosProfesseur(infos), "GARDE123");  // a real password is kept
  EXPECT_EQ(infos.MotDePassePersonnalise, 1);
  EXPECT_EQ(DonnerIdentifiantInfosProfesseur(infos), "ACTIF");
}

TEST_F(Professeur, AVersion8RecordLoadsInTheOldLayoutAndSavesInTheCurrentOne) {
  std::vector<std::pair<uint32_t, uint32_t>> rattaches;
  CrochetsProfesseur().RattacherSousFamille.Installer(
      "essai", [&](uint32_t sousFamille, uint32_t professeur) { rattaches.emplace_back(sousFamille, professeur); });
  const TDispositionFichier& ancienne = Table().DispositionDeVersion({"", 8, 5, 0, 0});
  // The addresses are compared because the sizes cannot tell the layouts apart: the old one and
  // the current one both take 92 bytes.
  ASSERT_NE(&ancienne, &Table().DispositionCourante());
  EXPECT_EQ(ancienne.Taille, 92);
  // The old record is laid out by hand. A short text takes one byte more than its capacity, so the
  // name at 12 ends at 12 + 31 = 43, where the first name begins.
  std::vector<uint8_t> fichier(92, 0);
  octets_le::EcrireU32(fichier.data(), 40);     // ident
  octets_le::EcrireU32(fichier.data() + 4, 6);  // sub-family
  EcrireTexteCourt(fichier.data() + 12, 30, "VIEUX");
  EcrireTexteCourt(fichier.data() + 43, 16, "Paul");
  octets_le::EcrireU32(fichier.data() + 64, 3);  // teacher's file number
  const std::string code = TMotDePasse::CoderTexte("ANCIEN9");
  std::copy(code.begin(), code.end(), fichier.begin() + 68);
  fichier[85] = 1;  // archived
  TArticleProfesseur lu{};
  // Cleared beforehand, so that the 1 found after loading must come from the load itself.
  lu.Marque = 0;
  ASSERT_TRUE(Table().VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&lu), 0));
  EXPECT_EQ(lu.Ident, 40u);
  EXPECT_EQ(lu.Nom.Lire(), "VIEUX");
  EXPECT_EQ(lu.Prenom.Lire(), "Paul");
  EXPECT_EQ(lu.NumeroFichierEnseignant, 3u);
  EXPECT_EQ(lu.Historique, 1);
  EXPECT_EQ(lu.Marque, 1);  // a record read from a table file is marked
  EXPECT_EQ(MotDePasseClair(lu), "ANCIEN9");
  // Saved in the current layout: the same fields moved, discipline 0.
  lu.Discipline = 0;
  // Filled with 0xAA so that a byte the save leaves unwritten shows up; in a zeroed buffer a
  // forgotten discipline would look like a correct 0.
  std::vector<uint8_t> courant(92, 0xAA);
  ASSERT_TRUE(Table().VersFichier(Table().DispositionCourante(), reinterpret_cast<uint8_t*>(&lu), courant.data(), 1));
  EXPECT_EQ(octets_le::LireU32(courant.data()), 40u);
  // The current layout places these fields four bytes earlier than version 8: the name moves from
  // 12 to 8, the password from 68 to 64 and the archived flag from 85 to 81. The discipline takes
  // the last four bytes, 88 to 91.
  EXPECT_EQ(LireTexteCourt(courant.data() + 8, 30), "VIEUX");
  EXPECT_EQ(std::string(courant.begin() + 64, courant.begin() + 80), code);
  EXPECT_EQ(courant[81], 1);
  EXPECT_EQ(octets_le::LireU32(courant.data() + 88), 0u);
  // A whole base of version 8 reads its teachers with the old layout and the sub-family hook.
  base.reset();
  base = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", {"", 8, 5, 0, 0});
  EXPECT_EQ(&Table().DispositionDeVersion(base->DonnerVersion()), &ancienne);
}

TEST_F(Professeur, ATableFileGivesMarkOneAndAMonoFileKeepsTheMark) {
  const uint32_t p = Creer("MARQUE");
  // The mark is cleared so that the two kinds of file can be told apart: the mono-file must carry
  // the 0, the table file must bring back 1.
  ASSERT_TRUE(ModifierMarqueProfesseur(0));
  EXPECT_EQ(Lire(p).Marque, 0);
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".PRO");
  ASSERT_NE(mono, nullptr);
  // The size is that of two records, the blank teacher and MARQUE.
  EXPECT_EQ(mono->Taille(2), 2 * 92);
  TFluxMemoire flux;
  ASSERT_TRUE(mono->Ecrire(flux, nullptr));
  ASSERT_EQ(flux.Donnees().size(), 2u * 92);
  // The second record starts at 92 and holds its mark at byte 8, the place where the table file's
  // current layout has the name.
  EXPECT_EQ(static_cast<uint8_t>(flux.Donnees()[92 + 8]), 0);  // the mark, stored in a mono-file
  // Saved and read back from the table files: marked again.
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // Reading into a new base object ensures that the values checked below come from the files and
  // not from memory.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  // The blank teacher holds ident 1, so the first teacher created has ident 2.
  ASSERT_TRUE(RechercherProfesseur(2));
  EXPECT_EQ(Courant().Marque, 1);
  EXPECT_EQ(Courant().Nom.Lire(), "MARQUE");
  EXPECT_NE(Courant().InfosProfesseur, 0u);
}

// A teachers' file whose teacher the base knows by name under another ident: the base's teacher
// takes the file's password and becomes the connected teacher, and the file's ident maps to it.
TEST_F(Professeur, ATeachersFileMatchedByNameMakesTheBasesTeacherTheConnectedOne) {
  const uint32_t p = Creer("DUPONT", "Jean");
  const uint32_t identBase = Table().DonnerIdent(p), identFichier = 77;
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".PRO");
  ASSERT_NE(mono, nullptr);
  TFluxMemoire ecrit;
  // A genuine file is written first and then altered in one place, so the other fields match the
  // base exactly.
  ASSERT_TRUE(mono->Ecrire(ecrit, nullptr));
  std::string octets(ecrit.Donnees().begin(), ecrit.Donnees().end());
  ASSERT_EQ(octets.size(), 2u * 92);
  // The second record begins at 92 with its ident. Changing it to 77 leaves the name as the link
  // between the file and the base.
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(octets.data()) + 92, identFichier);
  CreerCorrespondances();
  // The connected teacher is first known by the file's ident; reading must replace it with the
  // base's.
  ModifierIdentProfesseurConnecte(int32_t(identFichier));
  {
    TFluxMemoire flux(octets);
    // The inner block ends the mode, and the stream with it, as soon as the file has been read.
    TModeFichierProfesseur mode(false);
    mono->Lire(flux, 2, {"", 10, 0, 0, 0});
  }
  EXPECT_EQ(DonnerIdentProfesseurConnecte(), int32_t(identBase));
  int32_t correspondance = int32_t(identFichier);
  // The argument is rewritten in place: 77 goes in and the base's ident comes out.
  EXPECT_TRUE(TraduireIdentFichier(correspondance, 13));
  EXPECT_EQ(correspondance, int32_t(identBase));
  // The blank teacher and DUPONT: the file's record was matched, not added.
  EXPECT_EQ(DonnerNombreProfesseurs(), 2u);
  ModifierIdentProfesseurConnecte(0);
  DetruireCorrespondances();
}

TEST_F(Professeur, AnOldMonoFileGivesTeachersWithoutInformationRecords) {
  // An old mono-file record has 96 bytes. Its name starts at 13, after the byte set to 1 at 12,
  // and the file number and password sit at 68 and 72, four bytes further than in the version 8
  // table record.
  std::vector<uint8_t> octets(96, 0);
  octets_le::EcrireU32(octets.data(), 30);
  octets[12] = 1;
  EcrireTexteCourt(octets.data() + 13, 30, "MONO");
  octets_le::EcrireU32(octets.data() + 68, 2);
  const std::string code = TMotDePasse::CoderTexte("MONO1234");
  std::copy(code.begin(), code.end(), octets.begin() + 72);
  octets[88] = 1;  // not read
  TFluxMemoire flux(std::string(octets.begin(), octets.end()));
  DonnerTableMonoFichier(".PRO")->Lire(flux, 1, {"", 8, 0, 0, 0});
  ASSERT_TRUE(RechercherProfesseur(30));
  EXPECT_EQ(Courant().Nom.Lire(), "MONO");
  // Reading this form makes no information record. The teacher stays incomplete until
  // `VerifierProfesseursApresChargement` runs below, which creates one and gives it the password
  // from the file.
  EXPECT_EQ(Courant().InfosProfesseur, 0u);
  EXPECT_EQ(Courant().MotDePassePersonnalise, 0);
  EXPECT_EQ(Courant().NumeroFichierEnseignant, 2u);
  EXPECT_EQ(MotDePasseClair(Courant()), "MONO1234");
  VerifierProfesseursApresChargement();
  ASSERT_TRUE(RechercherProfesseur(30));
  EXPECT_EQ(DonnerMotDePasseInfosProfesseur(Infos(Table().NumeroCourant())), "MONO1234");
}

TEST_F(Professeur, NamesByFormatAndTheOfflineCopysName) {
  struct Cas {
    std::string nom, prenom;
    int32_t format;
    std::string attendu;
  };
  // Format 4 gives capital initials, with a point where the first name is missing. Format 3 puts
  // the initial of the first name after the name and format 5 before it. Formats 2 and 6 use the
  // full first name, after or before the name, and format 1 gives the first name alone. Format 9
  // is not known and gives an empty text.
  const std::vector<Cas> cas = {{"martin", "", 4, "M."},
                                {"martin", "anne", 4, "MA"},
                                {"MARTIN", "", 3, "MARTIN"},
                                {"MARTIN", "anne", 3, "MARTIN A."},
                                {"MARTIN", "Anne", 2, "MARTIN Anne"},
                                {"MARTIN", "anne", 5, "A. MARTIN"},
                                {"MARTIN", "Anne", 6, "Anne MARTIN"},
                                {"MARTIN", "Anne", 1, "Anne"},
                                {"MARTIN", "Anne", 9, ""}};
  for (const Cas& c : cas) {
    // Created under a name such as "martin4" and then renamed to "martin". Deleting the teacher at
    // the end of the turn keeps the following cases, which reuse the same names, from meeting a
    // namesake.
    const uint32_t p = Creer(c.nom + std::to_string(c.format), c.prenom);
    ASSERT_NE(p, 0u);
    ASSERT_TRUE(ModifierNomProfesseur(c.nom));
    EXPECT_EQ(DonnerNomProfesseur(true, c.format), c.attendu) << c.nom << " " << c.prenom << " " << c.format;
    SupprimerProfesseur();
  }
  Creer("SANS", "");
  // The separating space stays even though there is no first name to follow it.
  EXPECT_EQ(DonnerCiviliteNomProfesseur(true, true), "SANS ");
  // Two active 8-character namesakes with the same initial: each ends with its rank.
  const uint32_t marie = Creer("DUPONTEL", "Marie");
  const uint32_t michel = Creer("DUPONTEL", "Michel");
  LireArticleXi(Table().Xi(), marie);
  // The rank replaces the last letter, so DUPONTEL becomes DUPONTE1 and keeps its eight
  // characters. The initial could not help here, since Marie and Michel share it.
  EXPECT_EQ(DonnerNomFichierEnseignant(true), "DUPONTE1");
  LireArticleXi(Table().Xi(), michel);
  EXPECT_EQ(DonnerNomFichierEnseignant(true), "DUPONTE2");
  // With false the full name and first name are given, with no rank or shortening.
  EXPECT_EQ(DonnerNomFichierEnseignant(false), "DUPONTEL Michel");
  // A 3-letter name with a namesake of another initial: the name, "_" and the initial.
  const uint32_t lee = Creer("LEE", "Anne");
  Creer("LEE", "Bob");
  LireArticleXi(Table().Xi(), lee);
  // The initials differ, so no rank is needed to separate the two teachers.
  EXPECT_EQ(DonnerNomFichierEnseignant(true), "LEE_A");
  // A point becomes a space.
  Creer("ST.JEAN", "Paul");
  EXPECT_EQ(DonnerNomFichierEnseignant(true), "ST JEAN P");
  // Civility, name and first names.
  const TCiviliteNomPrenom quatre = DecouperCiviliteNomPrenom("M. DURAND Jean Pierre", false);
  EXPECT_EQ(quatre.Civilite, "M.");
  EXPECT_EQ(quatre.Nom, "DURAND");
  EXPECT_EQ(quatre.Prenom, "Jean Pierre");
  // With two words the flag chooses the reading: true takes a name and a first name, while false,
  // as with "Mme DURAND" below, takes a civility and a name.
  const TCiviliteNomPrenom deux = DecouperCiviliteNomPrenom("DURAND Jean", true);
  EXPECT_EQ(deux.Civilite, "");
  EXPECT_EQ(deux.Nom, "DURAND");
  EXPECT_EQ(deux.Prenom, "Jean");
  EXPECT_EQ(DecouperCiviliteNomPrenom("Mme DURAND", false).Nom, "DURAND");
  EXPECT_EQ(DecouperCiviliteNomPrenom("DURAND", false).Nom, "DURAND");
}

TEST_F(Professeur, SearchesWalksAndCounts) {
  // The blank teacher is in the table but is not counted as active.
  EXPECT_EQ(DonnerNombreProfesseursActifs(), 0u);
  const uint32_t a = Creer("ALPHA", "Un");
  const uint32_t b = Creer("BETA", "Deux");
  // BETA was created last and is therefore the one archived.
  ASSERT_TRUE(ArchiverProfesseur());
  EXPECT_EQ(DonnerNombreProfesseursActifs(), 1u);
  EXPECT_EQ(DonnerNombreProfesseursArchives(), 1u);
  ASSERT_TRUE(RechercherProfesseurParIdentifiant("alpha"));
  EXPECT_EQ(Table().NumeroCourant(), a);
  // This search also finds archived teachers; the one for active teachers below gives 0 for the
  // same name.
  ASSERT_TRUE(RechercherProfesseurParNom("beta", "DEUX"));
  EXPECT_EQ(Table().NumeroCourant(), b);
  EXPECT_EQ(DonnerNumeroProfesseurActifParNom("BETA", "Deux"), 0u);
  // The answer is an ident, not a reference, hence the comparison with `Ident`.
  EXPECT_EQ(DonnerNumeroProfesseurActifParNom("ALPHA", "Un"), Lire(a).Ident);
  std::vector<uint32_t> visibles;
  ParcourirProfesseursVisibles([&] { return visibles.push_back(Table().NumeroCourant()), false; });
  EXPECT_EQ(visibles, (std::vector<uint32_t>{a, b}));  // archiving keeps the mark; the blank one is skipped
  MarquerTousLesProfesseurs(1);
  // Marking everyone leaves out the archived teacher, whose mark is even removed, so the count
  // that follows is 1.
  EXPECT_EQ(Lire(b).Marque, 0);
  EXPECT_EQ(DonnerNombreProfesseursMarquesSaufVide(), 1u);
  EXPECT_EQ(DonnerMotDePasseCodeProfesseur().empty(), false);
}

// The services' unit started with the teachers': its own step takes a deleted teacher's
// services; the test's steps, beside the units', note the order of the cascades. The course
// teachers' unit runs its own step of the cascade; the course and calendar lists it joins are
// put back after the test.
class ProfesseurCascades : public essai::ScolariteDeTest {
 protected:
  // The course and calendar hook lists are captured before the course teachers' unit adds its own
  // steps to them, so that restoring them removes those steps.
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    crochetsCours_.emplace(CrochetsCours(), false);
    crochetsCalendrier_.emplace(CrochetsCalendrier(), false);
    InitialiserRelationCoursProfesseur();
  }
  // Gives the session a right on teachers' records once the parent has finished its own set-up.
  void SetUp() override {
    ScolariteDeTest::SetUp();
    TDroitsAdministration droits;
    droits.ModifFicheProfesseur = 1;
    ModifierDroitsSession(droits);
  }
  // The parent is torn down while the hooks are still in place. The session then goes back to the
  // connected user's rights, and the hook lists are restored in the reverse order of their
  // capture.
  void TearDown() override {
    ScolariteDeTest::TearDown();
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    crochetsCalendrier_.reset();
    crochetsCours_.reset();
  }
  // Optional, so that the capture can start in `AvantBase` and end at a chosen point of `TearDown`
  // instead of following the life of the fixture object.
  std::optional<TRestaurationCrochets<TCrochetsCours>> crochetsCours_;
  std::optional<TRestaurationCrochets<TCrochetsCalendrier>> crochetsCalendrier_;
};

TEST_F(ProfesseurCascades, DeletionRunsTheCascadesInOrderAndNeverTouchesTheBlankTeacher) {
  std::vector<std::string> appels;
  TCrochetsProfesseur& c = CrochetsProfesseur();
  // Makes a step that writes its name down when called. `nom` is copied because it is a parameter
  // of the outer lambda, gone by the time the step runs, while the list itself is shared.
  const auto noter = [&](const char* nom) { return [&appels, nom](uint32_t) { appels.push_back(nom); }; };
  c.SupprimerServices.Enregistrer("essai", noter("services"));
  c.RetirerProfesseurPrincipal.Enregistrer("essai", noter("principal"));
  c.SupprimerCorrespondancesImport.Enregistrer("essai", noter("cor"));
  c.SupprimerEnvois.Enregistrer("essai", noter("env"));
  c.SupprimerSMS.Enregistrer("essai", noter("sms"));
  c.RetirerDesPunitions.Enregistrer("essai", noter("punitions"));
  c.SupprimerRelationsFamille.Enregistrer("essai", noter("familles"));
  c.SupprimerCompetencesSaisies.Enregistrer("essai", noter("competences"));
  const uint32_t martin = CreerP("MARTIN");
  const uint32_t service = CreerS(1, CreerM("MATHS"), martin, CreerC("6A"), 0);
  ASSERT_NE(service, 0u);
  // The reference is read now because it can no longer be found through the teacher once the row
  // is deleted.
  const uint32_t infos = CopieArticle<TArticleProfesseur>(TableProfesseur(), martin).InfosProfesseur;
  ASSERT_TRUE(TableProfesseur().SurReference(martin, [] { return ArchiverProfesseur(); }));
  // Archiving runs just the first two steps; those that erase messages, punishments and other
  // traces belong to deletion.
  EXPECT_EQ(appels, (std::vector<std::string>{"services", "principal"}));
  EXPECT_FALSE(TableService().Existe(service));  // the services' unit took it first
  appels.clear();
  LireArticleXi(TableProfesseur().Xi(), martin);
  // The call answers false although the deletion is carried out, so the proof lies in the missing
  // row and the list of steps.
  EXPECT_FALSE(SupprimerProfesseur());
  // The two steps of archiving run again, followed by six more, in the order in which deletion
  // must call them.
  EXPECT_EQ(appels, (std::vector<std::string>{"services", "principal", "cor", "env", "sms", "punitions",
                                              "familles", "competences"}));
  EXPECT_FALSE(TableProfesseur().Existe(martin));
  EXPECT_FALSE(TableInfosProfesseur().Existe(infos));
  // The blank teacher is neither archived nor deleted.
  appels.clear();
  // Passes if the call answers false or, should it answer true, if the blank teacher is still not
  // archived.
  EXPECT_FALSE(ArchiverProfesseurDeNumero(1) &&
               CopieArticle<TArticleProfesseur>(TableProfesseur(), TableProfesseur().DonnerReference(1)).Historique != 0);
  // True does not mean deleted here: the next lines find the blank teacher still present and no
  // cascade run.
  EXPECT_TRUE(SupprimerProfesseurDeNumero(1));
  EXPECT_TRUE(RechercherProfesseur(1));
  EXPECT_TRUE(appels.empty());
}

}  // namespace
}  // namespace korvale
