/*
 * Looks on an FTP server for a newer product package and, once the user agrees, starts a separate
 * updater program for it. The check gets a directory listing from the first server that answers
 * and finds in it both the best package version and the updater's size. The updater is downloaded
 * if needed and launched only after its Ed25519 signature has been verified against the configured
 * public key. Versions travel as one decimal number, so that listing entries and the running
 * version compare as integers. Transport, launching and dialogue are supplied by the caller.
 */
#include "server/MiseAJourFtp.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "foundation/system/Registre.h"
#include "foundation/text/FormatTexte.h"
#include "platform/BaseRegistre.h"

extern char** environ;

namespace korvale {

const char* const KCleMiseAJour = "Software\\Belcroft\\MiseAJour";
const char* const KCleUsageInterne = "Software\\Belcroft\\UsageInterne\\";

namespace {

const char* const KUpdater = "majftp.dll";
const char* const KSignature = "majftp.dll.sig";
constexpr int64_t KTailleSignature = 64;  // a raw Ed25519 signature
constexpr int64_t KTailleMaximaleListing = 1 << 20;

// 1-based `longueur` characters from `position`; empty when outside the line.
std::string Sous(const std::string& s, long position, long longueur) {
  if (position < 1 || static_cast<size_t>(position - 1) >= s.size()) return {};
  return s.substr(static_cast<size_t>(position - 1), static_cast<size_t>(longueur));
}

// Integer with leading (and trailing) blanks allowed; -1 when not a plain number.
int64_t Entier(const std::string& texte) {
  size_t d = texte.find_first_not_of(' ');
  size_t f = texte.find_last_not_of(' ');
  if (d == std::string::npos) return -1;
  std::string t = texte.substr(d, f - d + 1);
  // Fifteen digits always fit in 64 bits, so std::stoll below cannot throw. A blank or sign inside
  // the trimmed text gives -1.
  if (t.empty() || t.size() > 15) return -1;
  for (char c : t)
    if (c < '0' || c > '9') return -1;
  return std::stoll(t);
}

int64_t TailleFichier(const std::string& chemin) {
  struct stat s {};
  // A missing file counts as size 0, so it differs from a non-empty updater on the server and gets
  // downloaded.
  return ::stat(chemin.c_str(), &s) == 0 && S_ISREG(s.st_mode) ? static_cast<int64_t>(s.st_size) : 0;
}

bool LireFichier(const std::string& chemin, std::string& contenu, size_t maximum) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  contenu.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return contenu.size() <= maximum;
}

std::string Joindre(const std::string& dossier, const std::string& nom) {
  if (dossier.empty() || dossier.back() == '/') return dossier + nom;
  return dossier + "/" + nom;
}

}  // namespace

int32_t NumeroVersion(uint16_t majeur, uint16_t mineur, uint16_t release, uint16_t build) {
  std::string t = std::to_string(majeur) + std::to_string(mineur) + DeuxChiffres(release) + DeuxChiffres(build);
  int64_t n = Entier(t);
  return n < 0 || n > INT32_MAX ? 0 : static_cast<int32_t>(n);
}

void DecoderNumeroVersion(int32_t numero, int32_t& majeur, int32_t& mineur, int32_t& release, int32_t& build) {
  std::string t = std::to_string(numero);
  // Cuts by fixed position, with a two-digit major and a one-digit minor: 1000110 gives 10, 0, 1
  // and 10. Positions past the end of a short number give 0.
  auto lire = [&](size_t d, size_t n) { return d < t.size() ? static_cast<int32_t>(Entier(t.substr(d, n))) : 0; };
  majeur = lire(0, 2);
  mineur = lire(2, 1);
  release = lire(3, 2);
  build = lire(5, 2);
}

std::string DossierHoteMiseAJour(const std::string& codeProduit, uint16_t majeur, uint16_t mineur, bool test) {
  return std::string(test ? "tests/" : "") + codeProduit.substr(0, 2) + "/v" + std::to_string(majeur) + "." +
         std::to_string(mineur);
}

TAnalyseListing AnalyserListing(const std::string& listing, const std::string& codeProduit,
                                const std::string& langue, int32_t courant, uint8_t modeOffre,
                                int64_t tailleUpdaterLocal) {
  static const char* const KMois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  TAnalyseListing r;
  // With KOffreNouvelle the running version is the mark to beat; without it the search starts from
  // 0 and only an entry equal to the running version can be kept.
  r.Meilleure = (modeOffre & KOffreNouvelle) ? courant : 0;
  std::istringstream lignes(listing);
  std::string ligne;
  while (std::getline(lignes, ligne)) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    size_t p = ligne.find(KUpdater);
    if (p != std::string::npos) {
      long f = static_cast<long>(p) + 1;
      // Two listing layouts are told apart by the column where the name starts. At column 56 the
      // size fills columns 33 to 41, ahead of the date; otherwise it ends just before the blank
      // that precedes the name.
      int64_t taille = Entier(Sous(ligne, f == 56 ? f - 23 : f - 10, 9));
      if (taille >= 0) {
        r.TailleUpdaterServeur = taille;
        if (taille != tailleUpdaterLocal) r.UpdaterATelecharger = true;
      }
    }
    // std::string::find matches an empty text at position 0, so an empty code or language would
    // make the position tests below meaningless. The updater's size has been looked for by now.
    if (codeProduit.empty() || langue.empty()) continue;
    size_t ph = ligne.find(codeProduit);
    if (ph == std::string::npos) continue;
    // Fixes the name's layout: three characters of code, two of language, seven digits, one
    // separator, then zip, as in ABCFR1000112.zip.
    if (ligne.find(langue) != ph + 3 || ligne.find("zip") != ph + 13) continue;
    long h = static_cast<long>(ph) + 1;
    std::string sept = Sous(ligne, h + 5, 7);
    int64_t v = Entier(sept);
    // Turning the number back into text rejects blanks and leading zeros: "0900110" reads as
    // 900110, differs, and leaves version at 0, which skips the entry.
    int32_t version = (v >= 0 && sept.size() == 7 && std::to_string(v) == sept) ? static_cast<int32_t>(v) : 0;
    if (version == 0) continue;
    if (((modeOffre & KOffreNouvelle) && version > r.Meilleure) || ((modeOffre & KOffreEgale) && version == courant)) {
      r.Meilleure = version;
      // In the column 56 layout the month is a three-letter name at 43 and the day is at 47; in
      // the other the line opens with month and day as numbers, so 03-25 becomes 25/03.
      if (h == 56) {
        std::string mois;
        for (int m = 0; m < 12; ++m)
          if (Sous(ligne, 43, 3) == KMois[m]) mois = DeuxChiffres(m + 1);
        r.DateTexte = Sous(ligne, 47, 2) + "/" + mois;
        r.TailleTexte = Sous(ligne, 32, 10);
      } else {
        r.DateTexte = Sous(ligne, 4, 2) + "/" + Sous(ligne, 1, 2);
        r.TailleTexte = Sous(ligne, h - 11, 10);
      }
    }
  }
  r.Offre = ((modeOffre & KOffreNouvelle) && courant < r.Meilleure) ||
            ((modeOffre & KOffreEgale) && courant == r.Meilleure);
  return r;
}

TParametresMiseAJour LireParametresMiseAJour(TBaseRegistre& registre) {
  TParametresMiseAJour p;
  registre.LireChaine(TRuche::Machine, KCleMiseAJour, "Serveur1", p.Serveur1);
  registre.LireChaine(TRuche::Machine, KCleMiseAJour, "Serveur2", p.Serveur2);
  registre.LireChaine(TRuche::Machine, KCleMiseAJour, "Utilisateur", p.Utilisateur);
  registre.LireChaine(TRuche::Machine, KCleMiseAJour, "MotDePasse", p.MotDePasse);
  registre.LireChaine(TRuche::Machine, KCleMiseAJour, "ClePublique", p.ClePublique);
  uint32_t port = 0;
  // An unreadable or out-of-range port leaves the default held by TParametresMiseAJour.
  if (registre.LireEntier(TRuche::Machine, KCleMiseAJour, "Port", port) == TStatutRegistre::srOk && port >= 1 &&
      port <= 65535)
    p.Port = static_cast<int32_t>(port);
  return p;
}

bool EstConfigurationTest(TBaseRegistre& registre) {
  std::string v;
  // Read from the current user's hive, unlike the machine-wide update settings; only the exact
  // text 1 turns test mode on.
  return registre.LireChaine(TRuche::UtilisateurCourant, KCleUsageInterne, "TestMAJAuto", v) ==
             TStatutRegistre::srOk &&
         v == "1";
}

bool EstMiseAJourAutomatique() { return LireValeurSession("MAJ Automatique") != "0"; }

void ModifierMiseAJourAutomatique(bool actif) {
  EcrireValeurSession("MAJ Automatique", actif ? "1" : "0");
  // The setting is stored before the hook runs, so a window that reads it back sees the new state.
  // The hook may be empty, hence the test.
  if (CrochetEtatMiseAJour()) CrochetEtatMiseAJour()();
}

void BasculerMiseAJourAutomatique() { ModifierMiseAJourAutomatique(!EstMiseAJourAutomatique()); }

TCrochetUnique<void()>& CrochetEtatMiseAJour() {
  static TCrochetUnique<void()> crochet{
      "CrochetEtatMiseAJour",
      TRempliParRien{"filled by the server's main window while it is open (FormRadirirPrincipal); absent, no window shows the update's state"}};
  return crochet;
}

bool VerifierFichierSigne(const std::string& fichier, int64_t tailleAttendue, const std::string& signature,
                          const std::string& clePubliquePem) {
  // Refuses a negative size before the cast to size_t below would turn it into a huge limit; a raw
  // Ed25519 signature is 64 bytes exactly.
  if (tailleAttendue < 0 || signature.size() != 64 || clePubliquePem.empty()) return false;
  std::string contenu;
  if (!LireFichier(fichier, contenu, static_cast<size_t>(tailleAttendue)) ||
      static_cast<int64_t>(contenu.size()) != tailleAttendue)
    return false;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(clePubliquePem.data(),
                                                                static_cast<int>(clePubliquePem.size())),
                                                BIO_free);
  if (!bio) return false;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> cle(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                          EVP_PKEY_free);
  if (!cle || EVP_PKEY_get_id(cle.get()) != EVP_PKEY_ED25519) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // No digest is named because Ed25519 hashes the message itself; it verifies in one call, which
  // is why the whole file is held in memory.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, cle.get()) != 1) return false;
  // Compared with 1 because OpenSSL may also return a negative value for an error, which must not
  // pass as true.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(contenu.data()), contenu.size()) == 1;
}

bool TLanceurProcessus::Lancer(const std::string& programme, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn takes the path as given, without a PATH search, and needs the closing null in the
  // argument list. True means the program started; its outcome is not awaited.
  return posix_spawn(&pid, programme.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

void AjouterTrace(std::vector<std::string>& journal, const std::string& ligne) {
  // Drops the 50 oldest lines at once: 201 lines become 151, then 152 with the new one.
  if (journal.size() > 200) journal.erase(journal.begin(), journal.begin() + 50);
  journal.push_back(ligne);
}

TVerificationMiseAJour::TVerificationMiseAJour(TParametresMiseAJour parametres, bool configurationTest,
                                               ITransportFtp& transport, ILanceurProgramme& lanceur,
                                               IDialogueMiseAJour& dialogue, std::string dossierProgramme,
                                               std::string nomProgramme)
    : FParametres(std::move(parametres)),
      FTest(configurationTest),
      FTransport(transport),
      FLanceur(lanceur),
      FDialogue(dialogue),
      FDossierProgramme(std::move(dossierProgramme)),
      FNomProgramme(std::move(nomProgramme)) {}

bool TVerificationMiseAJour::Executer(const std::function<bool()>& requete) {
  FDialogue.Tracer("Executing Requested Command");
  bool ok = requete();
  FDialogue.Tracer(ok ? "Command Success" : "Command Failure");
  if (!ok && !FTransport.DerniereErreur().empty()) FDialogue.Tracer(FTransport.DerniereErreur());
  return ok;
}

std::vector<std::string> TVerificationMiseAJour::ArgumentsUpdater(const TArgumentsMiseAJour& a,
                                                                  const TAnalyseListing& l) const {
  std::string nom = FNomProgramme.substr(FNomProgramme.find_last_of('/') + 1);
  // The first entry is the updater's own argv[0]; the second joins code, language and version,
  // such as ABCFR1000112.
  return {KUpdater, a.CodeProduit + a.Langue + std::to_string(l.Meilleure), l.TailleTexte, nom};
}

TIssueMiseAJour TVerificationMiseAJour::Verifier(const TArgumentsMiseAJour& a) {
  // The automatic setting stops only the start-up check; one the user asks for goes on regardless.
  if (a.AuDemarrage && !EstMiseAJourAutomatique()) return TIssueMiseAJour::Desactivee;
  if (FTest)
    FDialogue.Tracer("VOUS ETES EN CONFIGURATION TEST DE LA MISE A JOUR AUTO\nPour changer, mettre 0 dans la base "
                     "de registre\n" + std::string(KCleUsageInterne) + "TestMAJAuto");
  TRequeteFtp requete;
  requete.Utilisateur = FParametres.Utilisateur;
  requete.MotDePasse = FParametres.MotDePasse;
  requete.Port = FParametres.Port;
  requete.DossierHote = DossierHoteMiseAJour(a.CodeProduit, a.Majeur, a.Mineur, FTest);
  const int32_t courant = NumeroVersion(a.Majeur, a.Mineur, a.Release, a.Build);

  std::string listing;
  bool liste = false;
  for (const std::string& hote : {FParametres.Serveur1, FParametres.Serveur2}) {
    // The second server is tried only when the first is empty or fails; once a listing succeeds,
    // the remaining host is passed over.
    if (hote.empty() || liste) continue;
    requete.Hote = hote;
    FDialogue.Tracer("Serveur " + hote + ", dossier " + requete.DossierHote);
    listing.clear();
    requete.TailleMaximale = KTailleMaximaleListing;
    liste = Executer([&] { return FTransport.Lister(requete, listing); });
  }
  if (!liste) {
    if (!a.AuDemarrage) FDialogue.Message("WinMajFtpVerifiezLEtat", "WinMajFtpImpossibleAccederRadirir");
    return TIssueMiseAJour::ServeurInjoignable;
  }

  const std::string updater = Joindre(FDossierProgramme, KUpdater);
  TAnalyseListing analyse =
      AnalyserListing(listing, a.CodeProduit, a.Langue, courant, a.ModeOffre, TailleFichier(updater));
  if (!analyse.Offre) {
    if (!a.AuDemarrage) FDialogue.InformerAJour();
    return TIssueMiseAJour::RienAProposer;
  }
  if (!FDialogue.Proposer(a.AuDemarrage ? TEtatMaj::TrouveAuDemarrage : TEtatMaj::TrouveSurDemande, analyse))
    return TIssueMiseAJour::Refusee;

  // The updater runs only once its size and signature verify; the signature comes fresh each time.
  const std::string fichierSignature = updater + ".sig.part";
  const std::string partiel = updater + ".part";
  // Each failed step between the user's consent and the launch goes through here, so no partial
  // file is meant to stay behind and one trace gives the reason.
  auto echec = [&](const std::string& raison) {
    std::remove(fichierSignature.c_str());
    std::remove(partiel.c_str());
    FDialogue.Tracer("Mise a jour non verifiee : " + raison);
    return TIssueMiseAJour::VerificationEchouee;
  };
  if (analyse.TailleUpdaterServeur < 0) return echec("taille du programme de mise a jour absente");
  std::string signature;
  requete.TailleMaximale = KTailleSignature;
  if (!Executer([&] { return FTransport.Telecharger(requete, KSignature, fichierSignature); }) ||
      !LireFichier(fichierSignature, signature, 64))
    return echec("signature indisponible");
  std::remove(fichierSignature.c_str());
  if (analyse.UpdaterATelecharger) {
    requete.TailleMaximale = analyse.TailleUpdaterServeur;
    if (!Executer([&] { return FTransport.Telecharger(requete, KUpdater, partiel); }))
      return echec("telechargement impossible");
    // The check is made on the partial file, so the installed updater stays untouched until the
    // new one passes.
    if (!VerifierFichierSigne(partiel, analyse.TailleUpdaterServeur, signature, FParametres.ClePublique))
      return echec("taille ou signature incorrecte");
    ::chmod(partiel.c_str(), 0700);
    // Renaming within one folder replaces the old updater in a single step, after the permissions
    // have been set on the partial file.
    if (std::rename(partiel.c_str(), updater.c_str()) != 0) return echec("remplacement impossible");
  } else if (!VerifierFichierSigne(updater, analyse.TailleUpdaterServeur, signature, FParametres.ClePublique)) {
    // An updater that already has the right size is still checked against the fresh signature; on
    // failure it stays in place and is not launched.
    return echec("taille ou signature incorrecte");
  }
  return FLanceur.Lancer(updater, ArgumentsUpdater(a, analyse)) ? TIssueMiseAJour::Lancee
                                                                 : TIssueMiseAJour::LancementEchoue;
}

TIssueMiseAJour MettreAJourSurDemande(TVerificationMiseAJour& verification, IDialogueMiseAJour& dialogue,
                                      bool sessionOuverte, const std::string& codeProduit) {
  if (sessionOuverte) {
    dialogue.Message("KorMenusCommunsEnregistrezAvantMiseAJourFTP", "");
    return TIssueMiseAJour::EnregistrerAvant;
  }
  // AuDemarrage at false makes Verifier ignore the automatic setting and show its messages. Fields
  // not set here keep the defaults of TArgumentsMiseAJour.
  TArgumentsMiseAJour a;
  a.AuDemarrage = false;
  a.CodeProduit = codeProduit;
  return verification.Verifier(a);
}

KORVALE_ATTEINDRE_CROCHETS(MiseAJourFtp_CrochetEtatMiseAJour, CrochetEtatMiseAJour())

}  // namespace korvale
