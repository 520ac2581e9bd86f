// The server engine with its clients: teachers identified by their login and run as the session's
// teacher, stream transfers of the base and of a session's side file under their rules, the
// synchronisation check around requests, and what a request may not do to the server (raise,
// or open a message box).
#include "server/MoteurRadirir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <zlib.h>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/RamasseMiettes.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/Traces.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/VerificationNetBase.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/TableKorEssai.h"
#include "foundation/objects/ObjetSerialisable.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/OrdreReseau.h"
#include "network/orders/RequeteReseau.h"
#include "network/orders/VclClientRadirir.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/VclCommUdp.h"
#include "platform/AffichageMessage.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "server/FicheGlobale.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "server/KorNetBaseRadirir.h"
#include "server/OptionsKORVALE.h"
#include "server/ProfesseursRadirir.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/DroitsSession.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Handed to PreparerMoteurDeTest by each SetUp. At namespace scope it outlives the fixtures, which
// gtest builds afresh for each test.
PXi g_elevesClients[NOMBRE_BASES];

// Opens in binary so that lengths and accented bytes compare unchanged. A file that is absent
// gives an empty string and no error, so callers can poll a file that is still to be written, but
// must check for emptiness when the content matters.
std::string Lire(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

// Restarts the search one character after each hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Compter(const std::string& texte, const std::string& motif) {
  size_t n = 0;
  for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

// A served base of one test table, opened by the engine.
class BaseServie : public ::testing::Test {
 protected:
  // The engine's surroundings are prepared before the load. A failed load ends SetUp with the
  // engine's own message, and gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    essai::PreparerMoteurDeTest(dossier.chemin.string(), g_elevesClients);
    std::string erreur;
    ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur)) << erreur;
  }
  // The synchronisation option is global and some tests switch it on; it is reset first, so that
  // neither the closing nor the next test runs with it. The base is closed before the engine is
  // forgotten.
  void TearDown() override {
    VerificationSynchroRequeteActif = false;
    moteur.FermerBase(false);
    essai::OublierMoteurDeTest();
  }
  // Side files and table files sit beside this one under the same stem, with another extension:
  // Lycee.ELE, Lycee.ABC. The rules on user codes depend on that sharing.
  std::string Nom() const { return dossier / "Lycee.KOR"; }
  TNetXi* Eleves() { return essai::TableElevesDeTest(*moteur.DonnerBase()); }
  // Creation returns null when it succeeds. Called after EnregistrerBase, this leaves memory and
  // files in disagreement, which the synchronisation tests rely on.
  void Ajouter(uint32_t ident, uint32_t charge) {
    uint32_t numero = 0;
    ASSERT_EQ(essai::CreerEleveDeTest(Eleves(), ident, charge, numero), nullptr);
  }

  // Declared before the engine, hence destroyed after it: the folder object is still there while
  // the engine goes away.
  essai::TDossierEssai dossier{"moteur-clients"};
  TMoteurRadirir moteur;
};

// ---------------------------------------------------------------------------------------------
// The served base on loopback, with a users base and teachers.

struct ProfesseursDeTest : IProfesseursRadirir {
  std::vector<TProfesseurIdentifiable> professeurs;
  // Kept apart from the list of teachers, so that a teacher can be known by login and password and
  // still be refused access.
  std::set<int32_t> autorises;
  std::vector<TProfesseurIdentifiable> DonnerProfesseursIdentifiables() override { return professeurs; }
  bool EstAccesProfesseurAutorise(int32_t ident) override { return autorises.count(ident) != 0; }
};

class ServeurMoteur : public BaseServie {
 protected:
  void SetUp() override {
    BaseServie::SetUp();
    // The code ELE is chosen because it is also the extension of a table file of the base,
    // Lycee.ELE.
    utilisateurs.utilisateurs.push_back({4, "ELE", "secret-ele", true});
    // Each entry serves a case: 41 is complete, 42 will lack access, 43 has an empty login and 44
    // an empty password.
    professeurs.professeurs = {{41, "dupont", "pw-dupont"}, {42, "martin", "pw-martin"}, {43, "", "pw-vide"},
                               {44, "durand", ""}};
    // Only 42 is left out. 43 and 44 have access, so a refusal of theirs cannot be put down to the
    // profile.
    professeurs.autorises = {41, 43, 44};
    DefinirProfesseursRadirir(&professeurs);
    // Requests that arrive over the network are passed on to the same static entry point that the
    // RouteRequete tests call directly.
    PreparerServeurDonneesDeTest(serveur, securite, utilisateurs, attente, dossier.chemin.string(),
                                 [](uint32_t connexion, uint32_t code, uint32_t parametre, uint32_t n,
                                    const uint8_t* p) { TMoteurRadirir::ExecuterRequete(connexion, code, parametre, n, p); });
    moteur.AttacherComposant(&serveur);
    ASSERT_TRUE(serveur.ActiverRadirir());
    moteur.DefinirEnService(true);
  }
  // Undoes the global registrations before the objects behind them go: request handlers and stream
  // services may hold references to a test's locals, and the teachers pointer leads to a member of
  // this fixture. The server is then detached from the engine and stopped, and the base is closed
  // last.
  void TearDown() override {
    EnregistrerFamilleRequetes(0x7B0000, 0, nullptr);
    DonnerServicesFluxBase() = {};
    DefinirProfesseursRadirir(nullptr);
    moteur.DefinirEnService(false);
    moteur.AttacherComposant(nullptr);
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    serveur.DesactiverRadirir();
    ExecuterRamasseMiettes();
    BaseServie::TearDown();
  }
  // Gives back the client's login result: 0 when the session is open, another value when it is
  // refused.
  int Connecter(ClientDeTest& c, const std::string& code, const std::string& motDePasse) {
    return c.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), code, motDePasse);
  }
  // A teacher: the guest code and the default password, then its login and its password.
  int ConnecterProfesseur(ClientDeTest& c, const std::string& login, const std::string& motDePasse) {
    return c.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "INV", MotDePasseParDefautIdentification, 7,
                         0, login, motDePasse);
  }
  // Whether the server pulled a stream the client announced: a request sent after the
  // announcement is answered after the server handled it, on the same connection.
  bool StreamTire(ClientDeTest& c) {
    // Both counts run from the start of the connection, so the answer is only meaningful for a
    // client from which no stream was pulled earlier.
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_DEMANDER_STREAM) >= 1; }));
    Requete(c, 0x807B00FF);
    return c.Nombre(CM_DEMANDER_STREAM_SUIVANT) != 0;
  }
  // Sends a request without a body and waits for one more answer than before. Since it returns
  // only after that answer, it also serves as a barrier: what the same client sent earlier has
  // been handled. No handler needs to be registered for the code, as a request is answered in any
  // case.
  void Requete(ClientDeTest& c, uint32_t code) {
    const size_t avant = c.Nombre(CM_REPONDRE_REQUETE);
    c.tcp.EnvoyerRequete({c.cnx, DestConnexion}, code, 0, nullptr, 0);
    ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONDRE_REQUETE) == avant + 1; }));
  }

  TBoucleEvenements boucle;
  UtilisateursDeTest utilisateurs;
  ProfesseursDeTest professeurs;
  // Holds a reference to the loop, which must therefore be declared before it and so outlives it.
  TBcRadirirDonnees serveur{boucle};
  TNotificationsEnAttente attente;
  TClassParametreSecuriteClientRadirir securite;
};

TEST_F(ServeurMoteur, ATeacherLogsInWithItsLoginAndItsRequestsRunAsThatTeacher) {
  struct Vu {
    uint32_t valeur;
    int32_t ident;
  };
  std::vector<Vu> vus;
  // The handler runs inside the request, the only moment when the session's teacher can be
  // observed. 0x807B0001 reaches the handler registered for family 0x7B0000. It captures a local,
  // and TearDown removes it.
  EnregistrerFamilleRequetes(0x7B0000, RequeteOrdinaire, [&](TRequeteRecue& r) -> uint8_t {
    vus.push_back({DonnerProfesseurConnecte(), DonnerIdentProfesseurConnecte()});
    r.Repondre(1);
    return 1;
  });
  ClientDeTest dupont(boucle), admin(boucle);
  ASSERT_EQ(ConnecterProfesseur(dupont, "dupont", "pw-dupont"), 0);
  ASSERT_EQ(Connecter(admin, "ABC", "secret-abc"), 0);
  // Requete waits for its answer, so vus[0] belongs to the teacher and vus[1] to the
  // administrator. Having the administrator second also shows that the teacher's identity does not
  // stay behind for the next request.
  Requete(dupont, 0x807B0001);
  Requete(admin, 0x807B0001);
  ASSERT_EQ(vus.size(), 2u);
  EXPECT_NE(vus[0].valeur, 0u);  // teacher mode (no teacher data here: without a record)
  EXPECT_EQ(vus[0].ident, 41);
  EXPECT_EQ(vus[1].valeur, 0u);  // administration
  EXPECT_EQ(vus[1].ident, 0);
  // The server's own session is given back after each request.
  EXPECT_EQ(DonnerProfesseurConnecte(), 0u);
  EXPECT_EQ(DonnerIdentProfesseurConnecte(), 0);
}

// Records what reaches the window's message box.
struct Fenetre : IAfficheurMessages {
  // Installs itself for as long as it lives and removes itself on destruction, so a test only has
  // to declare one before the code that may open a box.
  Fenetre() { DefinirAfficheurMessages(this); }
  ~Fenetre() override { DefinirAfficheurMessages(nullptr); }
  // Answers 6 at once, a value the tests can tell from reponseNonAffiche: it proves that the
  // window was really asked.
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    vus.push_back(m);
    return 6;  // Yes
  }
  void AfficherDiffere(const std::string& m, const std::string&, int32_t, uint8_t) override { vus.push_back(m); }
  std::vector<std::string> vus;
};

// An order that notes the session's teacher where it runs, and asks a question.
int32_t g_identVuParOrdre = -1;
// Both results are globals because Traiter takes no argument through which a test could hand it a
// local. The starting value -1 reveals an order that never ran.
int32_t g_reponseOrdre = -1;
class TOrdreProfesseurVu : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreProfesseurVu, TRequeteReseau)
  using TRequeteReseau::TRequeteReseau;
  // Returns no result, so the synchronous call on the client's side is expected to give null as
  // well.
  TResultat* Traiter() override {
    g_identVuParOrdre = DonnerIdentProfesseurConnecte();
    g_reponseOrdre = AfficherMessage(true, "Continuer ?", "", kmConseil, 3);
    return nullptr;
  }
};

TEST_F(ServeurMoteur, ATeachersOrderRunsAsThatTeacherAndWaitsForNoAnswer) {
  Fenetre fenetre;
  InitialiserOrdresReseau();
  TObjetSerialisable::DonnerMetaInfo(TOrdreProfesseurVu::ClasseStatique());
  ClientDeTest dupont(boucle);
  ASSERT_EQ(ConnecterProfesseur(dupont, "dupont", "pw-dupont"), 0);
  TBcClientRadirir client;
  // Lends the already identified connection to the order client; it is taken back at the end of
  // the test, before either object is destroyed.
  client.AttacherTcp(&dupont.tcp);
  auto* ordre = Creer<TOrdreProfesseurVu>(nullptr);
  TResultat* r = nullptr;
  // A null r proves nothing by itself, since it starts null and the order returns null. The true
  // from ExecuterBorne shows that the call came back, and the identifier 41 shows that the order
  // ran.
  EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = client.EnvoyerOrdreReseauSynchrone({dupont.cnx, DestConnexion}, ordre); }));
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(g_identVuParOrdre, 41);
  EXPECT_EQ(DonnerIdentProfesseurConnecte(), 0);
  // Neither the window's 6 nor the initial -1: the question was put, and was answered without
  // reaching the window.
  EXPECT_EQ(g_reponseOrdre, reponseNonAffiche);
  EXPECT_TRUE(fenetre.vus.empty());
  ordre->Free();
  client.AttacherTcp(nullptr);
}

TEST_F(ServeurMoteur, OnlyATeacherWithAccessAPasswordOfItsOwnAndAUniqueKeyGetsIn) {
  serveur.ListeNoire().BlacklistageInactif = true;  // the failures below come from one address
  {
    ClientDeTest martin(boucle);  // known, but its profile does not let it in: reason 8
    ASSERT_EQ(ConnecterProfesseur(martin, "martin", "pw-martin"), 6);
    // The second byte of the login answer carries the reason, the same 8 that
    // VerifierAccesProfesseur gives for a teacher without access.
    EXPECT_EQ(martin.recus[CM_REPONSE_LOGIN][0][1], 8);
  }
  {
    ClientDeTest intrus(boucle);  // a wrong password opens the block but not the connection key
    // The key of the block is built from the guest code and the login alone, so the right login is
    // enough to find the teacher; the password counts only at the following step. Hence -3 here,
    // against -2 when no single teacher could be identified.
    EXPECT_EQ(ConnecterProfesseur(intrus, "dupont", "pas-le-bon"), -3);
  }
  {
    ClientDeTest sansMotDePasse(boucle);  // no password of its own: no candidate at all
    EXPECT_EQ(ConnecterProfesseur(sansMotDePasse, "durand", MotDePasseParDefautIdentification), -2);
  }
  {
    ClientDeTest inconnu(boucle);
    EXPECT_EQ(ConnecterProfesseur(inconnu, "personne", "x"), -2);
  }
  // Two teachers with the same login: their keys both open the block, nobody gets in.
  professeurs.professeurs.push_back({45, "dupont", "autre"});
  // The second dupont gets access too, so that the refusal can only come from the shared login.
  professeurs.autorises.insert(45);
  ClientDeTest double_(boucle);
  EXPECT_EQ(ConnecterProfesseur(double_, "dupont", "pw-dupont"), -2);
}

TEST(ProfesseursRadirir, TheWalkCountsEveryKeyThatOpensTheBlockAndStopsAtTheSecond) {
  ProfesseursDeTest p;
  // The fourth login is 40 characters long, to show where the key cuts it.
  p.professeurs = {{1, "a", "pa"}, {2, "b", "pb"}, {3, "c", "pc"}, {4, std::string(40, 'l'), "pl"}};
  DefinirProfesseursRadirir(&p);
  std::vector<std::string> cles;
  std::set<std::string> ouvrent;
  // Stands in for the decryption of the login block: it notes each key in the order tried and
  // succeeds for those listed in ouvrent, so the walk can be checked without a network or a real
  // block.
  auto dechiffrer = [&](const std::string& cle, std::vector<uint8_t>& clair) {
    cles.push_back(cle);
    if (!ouvrent.count(cle)) return false;
    clair.assign(16, 7);
    return true;
  };
  TIdentiteClient id;
  id.CodeUtilisateur = "INV";
  // No key opens the block, so the walk goes through all four teachers and counts 0.
  EXPECT_EQ(IdentifierProfesseur(dechiffrer, id), 0u);
  ASSERT_EQ(cles.size(), 4u);
  EXPECT_EQ(cles[0], ConstruireCleIdentification("INV", "a"));
  // Only the first 30 characters of a login enter the key: the 40-character login is tried as 30.
  EXPECT_EQ(cles[3], ConstruireCleIdentification("INV", std::string(30, 'l')));

  ouvrent = {ConstruireCleIdentification("INV", "b")};
  // With a single match the identity is filled from the teacher: its identifier, its login as
  // CodeActeur and its password as SecondTexte. The user code stays the guest's.
  EXPECT_EQ(IdentifierProfesseur(dechiffrer, id), 1u);
  EXPECT_EQ(id.IdentUtilisateur, 2u);
  EXPECT_EQ(id.CodeActeur, "b");
  EXPECT_EQ(id.SecondTexte, "pb");
  EXPECT_EQ(id.CodeUtilisateur, "INV");

  // Teachers 1 and 2 now both match. Two are enough to make the login ambiguous, so the third and
  // fourth keys are not tried.
  ouvrent.insert(ConstruireCleIdentification("INV", "a"));
  cles.clear();
  EXPECT_EQ(IdentifierProfesseur(dechiffrer, id), 2u);
  EXPECT_EQ(cles.size(), 2u);  // stopped at the second

  uint8_t raison = 0;
  // Nobody is authorised yet: the refusal sets the reason to 8, and the acceptance below must put
  // it back to 0 rather than leave the old value.
  EXPECT_FALSE(VerifierAccesProfesseur(1, raison));
  EXPECT_EQ(raison, 8);
  p.autorises = {1};
  EXPECT_TRUE(VerifierAccesProfesseur(1, raison));
  EXPECT_EQ(raison, 0);
  // Without a provider access is refused and no teacher is found, although ouvrent still holds
  // keys that would match.
  DefinirProfesseursRadirir(nullptr);
  EXPECT_FALSE(VerifierAccesProfesseur(1, raison));
  EXPECT_EQ(IdentifierProfesseur(dechiffrer, id), 0u);
}

// ---------------------------------------------------------------------------------------------
// Streams.

TEST_F(ServeurMoteur, ASessionReadsAndReplacesItsOwnSideFileOnly) {
  ClientDeTest c(boucle);
  ASSERT_EQ(Connecter(c, "ABC", "secret-abc"), 0);
  FluxClientDeTest flux(c);
  // Not there yet: a 32-bit zero.
  flux.DemanderStream(StreamInfosUtilisateur);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return flux.lus == 1; }));
  // The size field of an empty content with nothing after it, so an absent side file is still a
  // complete stream and not a refusal.
  EXPECT_EQ(flux.recu, std::string(4, '\0'));
  // Handed over: the file next to the base, named after the session's user code.
  // Handed over in the form it is sent in: its 32-bit size, then its bytes.
  const std::string reglages = "mes reglages!";
  // 0x0D is 13, the length of "mes reglages!", with the low byte first. The explicit length 4 is
  // needed because the literal contains zero bytes, at which a plain conversion would stop.
  flux.aEnvoyer = std::string("\x0D\0\0\0", 4) + reglages;
  // Counted before the first hand-over, so the difference of one at the end is the side file
  // itself and anything more would be a leftover.
  const size_t fichiers = dossier.NombreFichiers();
  flux.Sauver(StreamInfosUtilisateur);
  const std::string annexe = dossier / "Lycee.ABC";
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return Lire(annexe) == reglages; }));
  // A size that does not match the bytes that follow writes nothing.
  for (const std::string& mauvais : {std::string("\x0E\0\0\0", 4) + reglages, std::string("\x0D\0", 2),
                                     std::string("\x01\0\0\0", 4) + reglages}) {
    // The bad forms are a size of 14 before 13 bytes, two bytes where the size alone takes four,
    // and a size of 1 before 13 bytes. The count is taken before Sauver, so the wait ends on this
    // round's demand and not on an earlier one.
    const size_t demandes = c.Nombre(CM_DEMANDER_STREAM);
    flux.aEnvoyer = mauvais;
    flux.Sauver(StreamInfosUtilisateur);
    ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_DEMANDER_STREAM) > demandes; }));
    Requete(c, 0x807B00FF);  // answered once the server has handled what came before
    EXPECT_EQ(Lire(annexe), reglages) << mauvais.size();
  }
  flux.DemanderStream(StreamInfosUtilisateur);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return flux.lus == 2; }));
  // What is read back has the same form as what was handed over, size first, and the three bad
  // attempts left no mark on it.
  EXPECT_EQ(flux.recu, std::string("\x0D\0\0\0", 4) + reglages);
  EXPECT_EQ(dossier.NombreFichiers(), fichiers + 1);  // no temporary file left
  // Something there that is not a file: refused, the client is told.
  ClientDeTest d(boucle);
  ASSERT_EQ(Connecter(d, "DEF", "secret-def"), 0);
  FluxClientDeTest fluxD(d);
  // A directory under the very name of DEF's side file: the path exists but cannot be read as a
  // file. This must not be taken for the absent file, which gives a zero size.
  fs::create_directory(dossier / "Lycee.DEF");
  fluxD.DemanderStream(StreamInfosUtilisateur);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return d.Nombre(CM_STREAM_REFUSE) == 1; }));
}

TEST_F(ServeurMoteur, ASessionWhoseCodeNamesAFileOfTheBaseReachesNoFile) {
  // Kept to compare at the end. It must not be empty, or an unreadable file would pass for an
  // unchanged one.
  const std::string table = Lire(dossier / "Lycee.ELE");
  ASSERT_FALSE(table.empty());
  ClientDeTest c(boucle);
  ASSERT_EQ(Connecter(c, "ELE", "secret-ele"), 0);
  FluxClientDeTest flux(c);
  flux.DemanderStream(StreamInfosUtilisateur);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_STREAM_REFUSE) == 1; }));
  flux.aEnvoyer = "ecrase";
  flux.Sauver(StreamInfosUtilisateur);
  // The announcement is never pulled: nothing is asked, nothing written.
  EXPECT_FALSE(StreamTire(c));
  EXPECT_EQ(Lire(dossier / "Lycee.ELE"), table);
}

TEST_F(ServeurMoteur, TheWholeBaseIsSentOnlyWithItsWriterAndATeacherGetsItsOwnView) {
  ClientDeTest admin(boucle), dupont(boucle);
  ASSERT_EQ(Connecter(admin, "ABC", "secret-abc"), 0);
  ASSERT_EQ(ConnecterProfesseur(dupont, "dupont", "pw-dupont"), 0);
  FluxClientDeTest fluxAdmin(admin), fluxDupont(dupont);
  fluxAdmin.DemanderStream(StreamBase);  // no writer installed: refused, never an empty base
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return admin.Nombre(CM_STREAM_REFUSE) == 1; }));
  // Writes its own arguments into the stream, so the text received shows whose view was asked for:
  // professeur is 0 for the administrator and 41 for dupont, whose user code is still INV.
  DonnerServicesFluxBase().EcrireBaseDansFlux.Installer("essai", [](TFlux& f, const std::string& code, int32_t professeur) {
    const std::string t = "BASE " + code + " " + std::to_string(professeur);
    f.Ecrire(t.data(), static_cast<int32_t>(t.size()));
  });
  fluxAdmin.DemanderStream(StreamBase);
  fluxDupont.DemanderStream(StreamBase);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return fluxAdmin.lus == 1 && fluxDupont.lus == 1; }));
  EXPECT_EQ(fluxAdmin.recu, "BASE ABC 0");
  EXPECT_EQ(fluxDupont.recu, "BASE INV 41");
}

TEST_F(ServeurMoteur, OnlyTheAdministratorHoldingTheExclusiveModeReplacesTheBase) {
  std::vector<std::string> lues;
  TServicesFluxBase& s = DonnerServicesFluxBase();
  s.EcrireBaseDansFlux.Installer("essai", [](TFlux&, const std::string&, int32_t) {});
  // Takes the whole stream in one read, sized by Taille, and keeps the text so that the test can
  // tell both that a base was read and which one.
  s.LireBaseDepuisFlux.Installer("essai", [&](TFlux& f) {
    std::string t(static_cast<size_t>(f.Taille()), '\0');
    f.Lire(t.data(), static_cast<int32_t>(t.size()));
    lues.push_back(t);
  });
  int semaines = 0;
  // Counts the calls: replacing the base must have the start of the first week worked out again,
  // once.
  s.CalculerDebutPremiereSemaine.Installer("essai", [&] { ++semaines; });
  ClientDeTest admin(boucle), dupont(boucle);
  ASSERT_EQ(Connecter(admin, "ABC", "secret-abc"), 0);
  ASSERT_EQ(ConnecterProfesseur(dupont, "dupont", "pw-dupont"), 0);
  FluxClientDeTest fluxAdmin(admin), fluxDupont(dupont);
  fluxAdmin.aEnvoyer = fluxDupont.aEnvoyer = "une autre base";
  // Outside the exclusive mode: never pulled.
  fluxAdmin.Sauver(StreamBase);
  EXPECT_FALSE(StreamTire(admin));
  // The administrator takes the exclusive mode: pulled, read into the base, saved.
  uint8_t demande[202] = {};
  // Order 0x60001 with a zeroed body asks for the exclusive mode. The answer comes as 0x60002, and
  // its first byte is 1 when the mode is granted.
  admin.tcp.EnvoyerOrdre({admin.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return admin.Nombre(0x60002) == 1; }));
  ASSERT_EQ(admin.recus[0x60002][0][0], 1);
  // A teacher, even while another holds the exclusive mode: never.
  fluxDupont.Sauver(StreamBase);
  EXPECT_FALSE(StreamTire(dupont));
  EXPECT_TRUE(lues.empty());
  // Removed beforehand, so that finding it at the end can only be due to the save that follows
  // this replacement.
  fs::remove(dossier / "Lycee_ancien.KOR");
  fluxAdmin.Sauver(StreamBase);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return lues.size() == 1; }));
  EXPECT_EQ(lues[0], "une autre base");
  EXPECT_EQ(semaines, 1);
  EXPECT_TRUE(fs::exists(dossier / "Lycee_ancien.KOR"));  // saved through the file manager
}

// Every announcement of a stream handed to the server gets an answer: pulled (the first block
// asked for) or refused (CM_STREAM_REFUSE with its kind); none is left waiting.
TEST_F(ServeurMoteur, EveryAnnouncedStreamIsPulledOrRefused) {
  TServicesFluxBase& s = DonnerServicesFluxBase();
  s.EcrireBaseDansFlux.Installer("essai", [](TFlux&, const std::string&, int32_t) {});
  s.LireBaseDepuisFlux.Installer("essai", [](TFlux&) {});
  ClientDeTest abc(boucle), ele(boucle);
  ASSERT_EQ(Connecter(abc, "ABC", "secret-abc"), 0);
  ASSERT_EQ(Connecter(ele, "ELE", "secret-ele"), 0);
  // The largest side-file hand-over: its 32-bit size and 64 MiB, as zlib's bound for that.
  const uint32_t annexeMax = static_cast<uint32_t>(compressBound(4 + TailleMaximaleFichierAnnexe));
  // Each case announces one stream and says whether it should be pulled; if not, exactly one
  // refusal is expected.
  struct Cas {
    const char* nom;
    ClientDeTest* client;
    uint8_t genre;
    uint32_t total;
    bool tire;
  } cas[] = {
      {"side file", &abc, StreamInfosUtilisateur, 100, true},
      {"side file at its cap", &abc, StreamInfosUtilisateur, annexeMax, true},
      {"side file past its cap", &abc, StreamInfosUtilisateur, annexeMax + 1, false},
      {"side file of 256 MiB", &abc, StreamInfosUtilisateur, 256u << 20, false},
      {"base outside the exclusive mode", &abc, StreamBase, 100, false},
      {"base over 256 MiB", &abc, StreamBase, (256u << 20) + 1, false},
      {"unknown kind", &abc, 2, 100, false},
      {"side file named like a file of the base", &ele, StreamInfosUtilisateur, 100, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ClientDeTest& client = *c.client;
    // The clients are shared between cases and their counts only grow, so each case is judged on
    // the difference from here.
    const size_t refus = client.Nombre(CM_STREAM_REFUSE), tires = client.Nombre(CM_DEMANDER_STREAM_SUIVANT);
    uint8_t pret[8] = {c.genre};
    // The announcement is 8 bytes: the kind in byte 0, zeros, then the total in bytes 4 to 7.
    EcrireU32(pret + 4, c.total);
    client.tcp.EnvoyerOrdre({client.cnx, DestConnexion}, CM_STREAM_PRET, 0, sizeof pret, pret);
    // Waits for either outcome, so that a wrong decision fails quickly on the counts below; only
    // an announcement left without an answer uses up the whole wait.
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      return client.Nombre(CM_STREAM_REFUSE) > refus || client.Nombre(CM_DEMANDER_STREAM_SUIVANT) > tires;
    }));
    Requete(client, 0x807B00FF);  // anything else the server would send has arrived by its answer
    EXPECT_EQ(client.Nombre(CM_DEMANDER_STREAM_SUIVANT) - tires, c.tire ? 1u : 0u);
    ASSERT_EQ(client.Nombre(CM_STREAM_REFUSE) - refus, c.tire ? 0u : 1u);
    if (!c.tire) {
      // The refusal is also 8 bytes and repeats the kind first, which lets a client match it to
      // its announcement.
      const std::vector<uint8_t>& r = client.recus[CM_STREAM_REFUSE].back();
      ASSERT_EQ(r.size(), 8u);
      EXPECT_EQ(r[0], c.genre);
    }
  }
  // The exclusive mode's holder may hand the base over: pulled.
  uint8_t demande[202] = {};
  abc.tcp.EnvoyerOrdre({abc.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return abc.Nombre(0x60002) == 1; }));
  // The same announcement of 100 bytes was refused in the table above; holding the exclusive mode
  // is the only difference.
  const size_t tires = abc.Nombre(CM_DEMANDER_STREAM_SUIVANT);
  uint8_t pret[8] = {StreamBase};
  EcrireU32(pret + 4, 100);
  abc.tcp.EnvoyerOrdre({abc.cnx, DestConnexion}, CM_STREAM_PRET, 0, sizeof pret, pret);
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return abc.Nombre(CM_DEMANDER_STREAM_SUIVANT) > tires; }));
}

// Checks the decision alone, on plain structures, without server or files. The session below has
// every right, and each case takes away one thing, so a changed result has a single cause.
TEST(FluxBaseRadirir, TheRuleOfEachKindAndDirection) {
  TContexteFlux x;
  x.NomBase = "/b/Lycee.KOR";
  // The three forms are deliberate: with a dot, in capitals, and bare in small letters. The
  // comparison with a user code must see through all of them.
  x.ExtensionsBase = {".KOR", ".ELE", "sem"};
  x.AvecEcritureBase = x.AvecLectureBase = true;
  TSessionFlux admin;
  admin.Authentifiee = true;
  admin.EtatAcces = 0;
  admin.CodeUtilisateur = "ABC";
  admin.DetenteurExclusif = true;
  admin.AccesServeur = true;
  EXPECT_TRUE(EstFluxAutorise(admin, StreamBase, true, x));
  EXPECT_TRUE(EstFluxAutorise(admin, StreamBase, false, x));
  EXPECT_TRUE(EstFluxAutorise(admin, StreamInfosUtilisateur, true, x));
  // Kind 2 is neither the base nor the side file: refused even to a session that has every right.
  EXPECT_FALSE(EstFluxAutorise(admin, 2, false, x));
  struct Cas {
    const char* nom;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*changer)(TSessionFlux&, TContexteFlux&);
    // The expected answers for sending the base, receiving the base, and the side file, which
    // follows the same rule in both directions. Receiving asks for more than sending: "teacher"
    // still gets the base but may not replace it.
    bool envoiBase, receptionBase, annexe;
  } cas[] = {
      {"not authenticated", [](TSessionFlux& s, TContexteFlux&) { s.Authentifiee = false; }, false, false, false},
      {"access refused", [](TSessionFlux& s, TContexteFlux&) { s.EtatAcces = 6; }, false, false, false},
      {"no base", [](TSessionFlux&, TContexteFlux& c) { c.NomBase.clear(); }, false, false, false},
      {"restricted mode", [](TSessionFlux& s, TContexteFlux&) { s.EtatAcces = 1; }, true, false, true},
      {"not exclusive", [](TSessionFlux& s, TContexteFlux&) { s.DetenteurExclusif = false; }, true, false, true},
      {"no server access", [](TSessionFlux& s, TContexteFlux&) { s.AccesServeur = false; }, true, false, true},
      {"teacher", [](TSessionFlux& s, TContexteFlux&) { s.Professeur = true; }, true, false, true},
      {"guest", [](TSessionFlux& s, TContexteFlux&) { s.CodeUtilisateur = "INV"; }, true, false, true},
      {"no writer", [](TSessionFlux&, TContexteFlux& c) { c.AvecEcritureBase = false; }, false, true, true},
      {"no reader", [](TSessionFlux&, TContexteFlux& c) { c.AvecLectureBase = false; }, true, false, true},
      {"code of the base", [](TSessionFlux& s, TContexteFlux&) { s.CodeUtilisateur = "ele"; }, true, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Fresh copies for each case, so one change does not carry over into the next.
    TSessionFlux s = admin;
    TContexteFlux y = x;
    c.changer(s, y);
    // The third argument is the direction: false when the server sends the stream, true when it
    // receives it.
    EXPECT_EQ(EstFluxAutorise(s, StreamBase, false, y), c.envoiBase);
    EXPECT_EQ(EstFluxAutorise(s, StreamBase, true, y), c.receptionBase);
    EXPECT_EQ(EstFluxAutorise(s, StreamInfosUtilisateur, false, y), c.annexe);
    EXPECT_EQ(EstFluxAutorise(s, StreamInfosUtilisateur, true, y), c.annexe);
  }
  // A code becomes a file extension, so whatever could leave the folder or form another name is
  // refused: empty, dots, separators, spaces, bytes outside ASCII, more than three characters.
  // "KOR", "sem" and "Sem" are well formed but belong to the base, whatever the case.
  for (const char* code : {"", "../", "..", ".", "A/B", "A\\B", "ABCD", "A.B", "A B", "\xC9TE", "KOR", "sem", "Sem"})
    EXPECT_FALSE(EstExtensionAnnexeAutorisee(code, x.ExtensionsBase)) << code;
  for (const char* code : {"SPR", "INV", "a1", "Z"}) EXPECT_TRUE(EstExtensionAnnexeAutorisee(code, x.ExtensionsBase)) << code;
  // The base's own extension is replaced by the code, not followed by it.
  EXPECT_EQ(DonnerNomFichierAnnexe("/b/Lycee.KOR", "SPR"), "/b/Lycee.SPR");
}

// ---------------------------------------------------------------------------------------------
// The road of a request in the engine.

class RouteRequete : public BaseServie {
 protected:
  // Handlers registered by these tests may refer to their locals, so the family is emptied before
  // the base is closed.
  void TearDown() override {
    EnregistrerFamilleRequetes(0x7C0000, 0, nullptr);
    BaseServie::TearDown();
  }
  // Takes the place of a network server: the tests call ExecuterRequete themselves and read the
  // answers in serveur.reponses.
  EtatEnvoiDeTest etat;
};

TEST_F(RouteRequete, TheSynchronisationCheckRunsAroundRequestsOnlyWhenAskedAndTracesADifference) {
  EnregistrerFamilleRequetes(0x7C0000, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
    r.Repondre(1);
    return 1;
  });
  Ajouter(7, 700);
  // Saving brings the files level with memory, the starting point against which a later difference
  // can be seen.
  ASSERT_TRUE(moteur.EnregistrerBase());
  TMoteurRadirir::ExecuterRequete(3, 0x807C0001, 0, 0, nullptr);
  EXPECT_FALSE(moteur.AVerificateurSynchronisation());  // off: never made

  // The verifier is made by the first request that runs with the option on, not when the base is
  // loaded.
  VerificationSynchroRequeteActif = true;
  TMoteurRadirir::ExecuterRequete(3, 0x807C0001, 0, 0, nullptr);
  ASSERT_TRUE(moteur.AVerificateurSynchronisation());
  const std::string trace = dossier / "TraceSynchroMemoireFichier.TRC";
  EXPECT_EQ(Compter(Lire(trace), "PB base"), 0u);  // memory and files agree

  // The file changes behind the base's back: both checks see it, in the synchronisation trace.
  Ajouter(8, 800);
  TMoteurRadirir::ExecuterRequete(3, 0x807C0001, 0, 0, nullptr);
  const std::string texte = Lire(trace);
  // The literal is split after \xE9 because the e that follows is itself a hexadecimal digit and
  // would be read as part of the escape.
  EXPECT_EQ(Compter(texte, "PB base non synchronis\xE9" "e AVANT Requete"), 1u) << texte;
  EXPECT_EQ(Compter(texte, "PB base non synchronis\xE9" "e APRES Requete"), 1u);
  // Three requests, three answers: a difference found by the check is traced but does not stop the
  // request.
  EXPECT_EQ(etat.serveur.reponses.size(), 3u);  // answered each time
  // The maintenance command checks whatever the option says.
  VerificationSynchroRequeteActif = false;
  // False, since the difference left by the last Ajouter is still there. The two checks around the
  // request reported it without repairing it.
  EXPECT_FALSE(moteur.LancerVerificationSynchronisation());
  EXPECT_EQ(Compter(Lire(trace), "PB de synchronisation (lancement manuel de la v\xE9rification)"), 1u);
}

TEST_F(RouteRequete, AnExceptionOfAnyClassGivesOneTraceLineWithTheCodeAndAFailureAnswer) {
  // Captured by reference, so the loop below picks the exception while the handler stays
  // registered: 0 for a system exception, 1 for a standard one, 2 for a thrown int that has no
  // message at all.
  int genre = 0;
  EnregistrerFamilleRequetes(0x7C0000, RequeteOrdinaire, [&](TRequeteRecue&) -> uint8_t {
    if (genre == 0) throw EConvertError("mauvaise valeur");
    if (genre == 1) throw std::runtime_error("standard");
    throw 42;
  });
  TTraceSimple* trace = DonnerTraceTraitements();
  const std::string fichier = trace->NomFichier();
  // The trace object is shared, so its level is put back after the loops.
  const int32_t niveauAvant = trace->Niveau();
  // The system's own exceptions are traced at level 1; the others always.
  for (int32_t niveau : {0, 1}) {
    trace->Activer(niveau);
    for (genre = 0; genre < 3; ++genre) {
      SCOPED_TRACE(genre);
      SCOPED_TRACE(niveau);
      etat.serveur.reponses.clear();
      // The trace file keeps the lines of the earlier rounds, so only the increase is compared.
      const size_t avant = Compter(Lire(fichier), "en traitant la requ\xEAte 807c0002");
      TMoteurRadirir::ExecuterRequete(3, 0x807C0002, 0, 0, nullptr);
      // Of the six rounds, only the system exception at level 0 adds no line; each of the other
      // five adds exactly one.
      EXPECT_EQ(Compter(Lire(fichier), "en traitant la requ\xEAte 807c0002"), avant + (genre == 0 && niveau == 0 ? 0 : 1));
      ASSERT_EQ(etat.serveur.reponses.size(), 1u);
      // A failure is answered with a single zero byte, so the client is not left waiting whatever
      // was thrown.
      EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\0'));
      // The exception must also undo what was set up for the request: a depth left above 0 or a
      // client left current would make later code believe it still runs inside a request.
      EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
      EXPECT_FALSE(DonnerClientCourant());
    }
  }
  trace->Activer(niveauAvant);
  EXPECT_NE(Lire(fichier).find("Exception \"mauvaise valeur\" en traitant la requ\xEAte 807c0002"), std::string::npos);
  // A synchronisation check that raises counts as the request's: the engine's own check finds
  // the file changed behind the base's back, and what it calls on a failure raises.
  genre = 5;
  EnregistrerFamilleRequetes(0x7C0000, 0, nullptr);
  // This handler ends normally, so an exception traced for 807c0003 can only come from the check
  // around it.
  EnregistrerFamilleRequetes(0x7C0000, RequeteOrdinaire, [](TRequeteRecue&) -> uint8_t { return 1; });
  Ajouter(7, 700);
  ASSERT_TRUE(moteur.EnregistrerBase());
  Ajouter(8, 800);
  VerificationSynchroRequeteActif = true;
  TVerificateurNetFichiers* verificateur = moteur.DonnerVerificateurSynchronisation();
  ASSERT_NE(verificateur, nullptr);
  // Called when the check finds a difference, which the record added after the save guarantees.
  // Raising here makes the check itself fail.
  verificateur->SurEchec = [](const std::string&) { throw std::runtime_error("verif"); };
  etat.serveur.reponses.clear();
  TMoteurRadirir::ExecuterRequete(3, 0x807C0003, 0, 0, nullptr);
  VerificationSynchroRequeteActif = false;
  // Removed with the option already off, so that closing the base does not set off the exception
  // again.
  verificateur->SurEchec = nullptr;
  // One answer only, although the failure arose in the check and not in the handler.
  ASSERT_EQ(etat.serveur.reponses.size(), 1u);
  EXPECT_EQ(etat.serveur.reponses[0].donnees, std::string(1, '\0'));
  EXPECT_NE(Lire(fichier).find("Exception \"verif\" en traitant la requ\xEAte 807c0003"), std::string::npos);
}

TEST_F(RouteRequete, AMessageBoxDuringARequestBecomesAJournalLineAndWaitsForNobody) {
  // The folder and the category are set before the request, so that the message has a place in the
  // journal when it is turned into a line.
  DefinirDossierJournal(dossier.chemin.string());
  DeclarerCategorieJournal("Base", "Base de donn\xE9" "es", "", 0, true);
  Fenetre fenetre;
  // Starts at -1 so that a handler that was never called is not mistaken for a message left
  // unanswered.
  int32_t reponse = -1;
  EnregistrerFamilleRequetes(0x7C0000, RequeteOrdinaire, [&](TRequeteRecue&) -> uint8_t {
    reponse = AfficherMessage(true, "Remplacer la base ?", "Question", kmConseil, 3);
    return 1;
  });
  TMoteurRadirir::ExecuterRequete(3, 0x807C0004, 0, 0, nullptr);
  EXPECT_EQ(reponse, reponseNonAffiche);  // not a Yes nobody gave
  EXPECT_TRUE(fenetre.vus.empty());
  // Closed before the file is read, so that the line is on disk by then.
  DonnerJournalEvenements().Fermer();
  EXPECT_NE(Lire(DonnerJournalEvenements().DonnerNomFichier()).find("Remplacer la base ?"), std::string::npos);
  // Outside a request the window answers again.
  EXPECT_EQ(AfficherMessage(true, "hors requ\xEAte", "", kmConseil, 3), 6);
  EXPECT_EQ(fenetre.vus.size(), 1u);
  // The journal is global and was pointed at this test's folder, so it is released before that
  // folder object goes.
  LibererJournalEvenements();
}

}  // namespace
}  // namespace korvale
