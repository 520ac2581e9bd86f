#include "foundation/text/ChangementDeLangue.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "foundation/system/BCFile.h"
#include "foundation/system/Traces.h"
#include "platform/ClientHttp.h"

namespace korvale {

namespace {

struct TConfig {
  bool lue = false;
  std::string contenu;
};
TConfig& Config() {
  static TConfig c;
  return c;
}

std::unique_ptr<std::vector<IPtr<INotifiableLangue>>>& Abonnes() {
  static std::unique_ptr<std::vector<IPtr<INotifiableLangue>>> l;
  return l;
}

std::vector<IPtr<INotifiableLangue>>& ObtenirAbonnes() {
  auto& l = Abonnes();
  if (!l) l = std::make_unique<std::vector<IPtr<INotifiableLangue>>>();
  return *l;
}

void LibererSiVide() {
  auto& l = Abonnes();
  if (l && l->empty()) l.reset();
}

}  // namespace

// ---------------------------------------------------------------- Config.lng

std::string LireConfigLangue() {
  TConfig& c = Config();
  if (!c.lue) {
    c.lue = true;
    std::ifstream f(DonnerRepertoireProgramme() + "Config.lng", std::ios::binary);
    std::stringstream s;
    if (f) s << f.rdbuf();
    c.contenu = (f || f.eof()) ? s.str() : std::string();
  }
  return c.contenu;
}

void OublierConfigLangue() {
  Config().lue = false;
  Config().contenu.clear();
}

std::string DonnerFichierLangue(const std::string& langue, const std::string& pays) {
  const std::string contenu = LireConfigLangue();
  if (contenu.empty()) return std::string();
  const std::string lc = langue + "-" + pays;
  size_t debut = 0;
  while (debut < contenu.size()) {
    size_t fin = contenu.find("\r\n", debut);
    if (fin == std::string::npos) fin = contenu.size();
    size_t egal = contenu.find('=', debut);
    if (egal != std::string::npos && egal < fin) {
      std::string nom = contenu.substr(debut, egal - debut);
      if ((!langue.empty() && (nom == lc || nom == langue)) || nom == "Defaut")
        return DonnerRepertoireProgramme() + contenu.substr(egal + 1, fin - egal - 1);
    }
    debut = fin + 2;
  }
  return std::string();
}

void DonnerLangueEtPays(uint32_t locale, std::string& langue, std::string& pays) {
  langue.clear();
  pays.clear();
  if (locale == 0) {
    const char* noms[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string valeur;
    for (const char* n : noms) {
      const char* v = std::getenv(n);
      if (v && *v) {
        valeur = v;
        break;
      }
    }
    // "fr_FR.UTF-8@euro" -> fr, FR
    valeur = valeur.substr(0, valeur.find_first_of(".@"));
    size_t sep = valeur.find_first_of("_-");
    langue = valeur.substr(0, sep);
    if (sep != std::string::npos) pays = valeur.substr(sep + 1);
    if (langue == "C" || langue == "POSIX") langue.clear(), pays.clear();
    return;
  }
  static const struct {
    uint32_t lcid;
    const char* langue;
    const char* pays;
  } kLocales[] = {{0x040C, "fr", "FR"}, {0x080C, "fr", "BE"}, {0x0C0C, "fr", "CA"}, {0x100C, "fr", "CH"},
                  {0x140C, "fr", "LU"}, {0x0409, "en", "US"}, {0x0809, "en", "GB"}, {0x0407, "de", "DE"},
                  {0x0410, "it", "IT"}, {0x0C0A, "es", "ES"}, {0x0816, "pt", "PT"}, {0x0413, "nl", "NL"}};
  for (auto& l : kLocales) {
    if (l.lcid == locale) {
      langue = l.langue;
      pays = l.pays;
    }
  }
}

std::string DonnerFichierLangue(uint32_t locale) {
  std::string langue, pays;
  DonnerLangueEtPays(locale, langue, pays);
  return DonnerFichierLangue(langue, pays);
}

std::string DonnerCheminMiseAJour() {
  const std::string contenu = LireConfigLangue();
  const std::string marque = "\r\nCheminMiseAJour=";
  size_t p = contenu.find(marque);
  if (p == std::string::npos) return std::string();
  p += marque.size();
  size_t fin = contenu.find("\r\n", p);
  return contenu.substr(p, fin == std::string::npos ? std::string::npos : fin - p);
}

// ---------------------------------------------------------------- TModuleDeRessources

TModuleDeRessources::TModuleDeRessources(std::string chemin, TTraceSimple* trace)
    : FChemin(std::move(chemin)), FTrace(trace) {}

TModuleDeRessources::~TModuleDeRessources() {
  if (FHandle) LibererModule(FHandle);
}

bool TModuleDeRessources::MettreAJour(const std::string& prefixe) {
  const size_t barre = FChemin.find_last_of('/');
  const std::string nom = barre == std::string::npos ? FChemin : FChemin.substr(barre + 1);
  auto refuser = [this, &prefixe](const std::string& raison) {
    Tracer(FTrace, "Mise \xE0 jour du module de langue depuis " + prefixe + " refus\xE9" "e : " + raison +
                       " ; le fichier pr\xE9sent est utilis\xE9.", 1);
    return false;
  };
  TOptionsHttp options;
  options.Agent = "Module de traduction Belcroft";
  options.TailleMaximale = TAILLE_MAXIMALE_MODULE_LANGUE;
  const TReponseHttp r = TelechargerHttp(prefixe + nom, options);
  if (!r.Erreur.empty()) return refuser(r.Erreur);
  if (r.Statut != 200) return refuser("statut HTTP " + std::to_string(r.Statut));
  // The whole announced content, and a module, not an error page.
  if (r.LongueurAnnoncee < 0 || static_cast<uint64_t>(r.LongueurAnnoncee) != r.Corps.size())
    return refuser("longueur annonc\xE9" "e " + std::to_string(r.LongueurAnnoncee) + ", re\xE7u " +
                   std::to_string(r.Corps.size()));
  if (r.Corps.size() < 9) return refuser("contenu trop court");
  if (r.Corps.compare(0, 9, "<!DOCTYPE") == 0) return refuser("page d'erreur");
  // Written whole beside the module, then renamed over it: a failure leaves the old module whole.
  std::string erreur;
  if (!TFile::EcrireEntier(FChemin, r.Corps.data(), r.Corps.size(), &erreur)) return refuser(erreur);
  Tracer(FTrace, "Module de langue mis \xE0 jour depuis " + prefixe + nom, 1);
  return true;
}

THandleModule TModuleDeRessources::Charger(bool ceder) {
  if (!FHandle) FHandle = ChargerModuleDonnees(FChemin);
  THandleModule h = FHandle;
  if (ceder) FHandle = 0;
  return h;
}

void TModuleDeRessources::Appliquer() {
  for (THandleModule m : ListerModules()) AffecterModuleRessources(m, Charger(true));
}

// ---------------------------------------------------------------- TChangementDeLangue

bool TChangementDeLangue::Inscrire(INotifiableLangue* abonne) {
  if (!abonne) return false;
  ObtenirAbonnes().push_back(IPtr<INotifiableLangue>(abonne));
  return true;
}

bool TChangementDeLangue::Desinscrire(INotifiableLangue* abonne) {
  auto& l = ObtenirAbonnes();
  auto it = std::find_if(l.begin(), l.end(), [&](const IPtr<INotifiableLangue>& a) { return a.get() == abonne; });
  bool trouve = it != l.end();
  if (trouve) l.erase(it);
  LibererSiVide();
  return trouve;
}

bool TChangementDeLangue::ChangerLangue(uint32_t locale, TTraceSimple* trace) {
  std::string chemin = DonnerFichierLangue(locale);
  if (chemin.empty()) return false;
  return ChargerModule(chemin, trace);
}

bool TChangementDeLangue::ChangerLangue(const std::string& langue, const std::string& pays, TTraceSimple* trace) {
  std::string chemin = DonnerFichierLangue(langue, pays);
  if (chemin.empty()) return false;
  return ChargerModule(chemin, trace);
}

bool TChangementDeLangue::ChargerModule(const std::string& chemin, TTraceSimple* trace) {
  TModuleDeRessources candidat(chemin, trace);
  std::string miseAJour = DonnerCheminMiseAJour();
  if (!miseAJour.empty()) candidat.MettreAJour(miseAJour);
  THandleModule h = candidat.Charger(false);
  if (!h) {
    Tracer(trace, "Module de langue illisible : " + chemin, 1);
    LibererSiVide();
    return false;
  }
  // A copy: a subscriber may leave the list while it is told.
  std::vector<IPtr<INotifiableLangue>> abonnes = ObtenirAbonnes();
  for (const IPtr<INotifiableLangue>& a : abonnes) {
    if (!a->PreparerChangement(h)) {
      LibererSiVide();
      return false;
    }
  }
  candidat.Appliquer();
  for (const IPtr<INotifiableLangue>& a : abonnes) a->ValiderChangement(h);
  LibererSiVide();
  return true;
}

}  // namespace korvale
