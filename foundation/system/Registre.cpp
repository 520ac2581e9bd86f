#include "foundation/system/Registre.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/ComparaisonChaines.h"

namespace korvale {

namespace {

constexpr size_t kTailleTamponLecture = 16383;
constexpr int32_t kMaxBasesRecentes = 20;

// Equal ignoring case (the system's one text comparison).
bool MemeTexteSansCasse(const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b) == 0; }

std::string DossierAvecBarre(const std::string& f) {
  size_t p = f.find_last_of('/');
  return p == std::string::npos ? std::string() : f.substr(0, p + 1);
}

std::string ExtensionDe(const std::string& f) {
  size_t p = f.find_last_of("./");
  return p == std::string::npos || f[p] != '.' ? std::string() : f.substr(p);
}

bool DossierExiste(const std::string& d) {
  struct stat st;
  return !d.empty() && stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program's folder with a final separator.
std::string RepertoireProgramme() {
  char chemin[4096];
  ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
  if (n <= 0) return "./";
  return DossierAvecBarre(std::string(chemin, static_cast<size_t>(n)));
}

bool LireEntierTexte(const std::string& t, int32_t& v) {
  if (t.empty() || t.size() > 11) return false;
  size_t i = 0;
  bool negatif = false;
  if (t[0] == '-' || t[0] == '+') {
    negatif = t[0] == '-';
    i = 1;
  }
  if (i == t.size()) return false;
  int64_t n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    n = n * 10 + (t[i] - '0');
  }
  if (negatif) n = -n;
  if (n < INT32_MIN || n > INT32_MAX) return false;
  v = static_cast<int32_t>(n);
  return true;
}

struct TEtatProduit {
  std::unique_ptr<TRegistre> registre;
  std::string racine;
  int32_t nombreBases = 0;
};
TEtatProduit& Etat() {
  static TEtatProduit e;
  return e;
}

}  // namespace

// ---------------------------------------------------------------- TRegistre

void TRegistre::LireValeur(TRuche ruche, const std::string& nom, const std::string& chemin, std::string& valeur) {
  valeur.clear();
  if (!OuvrirCle(ruche, chemin)) return;
  std::string lu;
  if (Base().LireChaine(ruche, chemin, nom, lu) != TStatutRegistre::srOk || lu.size() > kTailleTamponLecture) {
    SignalerValeurAbsente(chemin, nom);
    return;
  }
  valeur = lu.substr(0, lu.find('\0'));
}

void TRegistre::LireValeurUtilisateur(const std::string& chemin, const std::string& nom, std::string& valeur) {
  LireValeur(TRuche::UtilisateurCourant, nom, chemin, valeur);
}

void TRegistre::EcrireValeur(TRuche ruche, const std::string& nom, const std::string& chemin,
                             const std::string& valeur) {
  EcrireTexte(ruche, chemin, nom, valeur);
}

void TRegistre::EcrireValeurUtilisateur(const std::string& chemin, const std::string& nom, const std::string& valeur) {
  EcrireValeur(TRuche::UtilisateurCourant, nom, chemin, valeur);
}

// ---------------------------------------------------------------- product tree

void InitialiserRegistreProduit(TFonctionInfosProduit infos, int32_t nombreParDefaut, TBaseRegistre* base) {
  TEtatProduit& e = Etat();
  e.registre = std::make_unique<TRegistre>(base);
  TClasseNonInstanciable::InscrireFinalisation(&LibererRegistreProduit);
  TInfosProduit i;
  if (infos) infos(i);
  e.racine = "Software\\Belcroft\\" + i.nom.substr(0, 255) + "\\" + std::to_string(i.majeur) + "." +
             std::to_string(i.mineur) + "\\";
  LireNombreBasesMemorisees(nombreParDefaut);
}

void LibererRegistreProduit() {
  Etat().registre.reset();
  Etat().racine.clear();
}

std::string DonnerRacineProduit() { return Etat().racine; }
TRegistre* DonnerRegistreProduit() { return Etat().registre.get(); }

void EcrireValeurSession(const std::string& nom, const std::string& valeur) {
  if (TRegistre* r = DonnerRegistreProduit()) r->EcrireValeurUtilisateur(Etat().racine + "Session", nom, valeur);
}

std::string LireValeurSession(const std::string& nom) {
  std::string v;
  if (TRegistre* r = DonnerRegistreProduit()) r->LireValeurUtilisateur(Etat().racine + "Session", nom, v);
  return v;
}

std::string LireValeurRadirir(const std::string& nom) {
  std::string v;
  if (TRegistre* r = DonnerRegistreProduit()) r->LireValeurUtilisateur(Etat().racine + "Radirir", nom, v);
  return v;
}

std::string LireBaseRecente(int32_t numero) { return LireValeurSession("Base " + std::to_string(numero)); }

void MemoriserBaseRecente(const std::string& nomFichier) {
  TRegistre* r = DonnerRegistreProduit();
  if (!r) return;
  const std::string cle = Etat().racine + "Session";
  std::string precedente;
  for (int32_t i = 1; i <= kMaxBasesRecentes; ++i) {
    const std::string nom = "Base " + std::to_string(i);
    std::string lue;
    r->LireValeurUtilisateur(cle, nom, lue);
    bool illisible = r->Erreur();
    // The list shifts down by one, up to where the walk stops.
    if (i > 1) r->EcrireValeurUtilisateur(cle, nom, precedente);
    if (illisible || lue.empty() || MemeTexteSansCasse(lue, nomFichier)) break;
    precedente = lue;
  }
  r->EcrireValeurUtilisateur(cle, "Base 1", nomFichier);
}

void MemoriserBaseProfesseur(const std::string& nomFichier) {
  EcrireValeurSession("BaseProfesseurSurDisquette", nomFichier);
}

void LireNombreBasesMemorisees(int32_t defaut) {
  TEtatProduit& e = Etat();
  std::string texte = LireValeurSession("NombreBasesMemorisees");
  int32_t n = 0;
  if (!texte.empty() && LireEntierTexte(texte, n)) {
    e.nombreBases = n;
    return;
  }
  e.nombreBases = defaut / 2;
  EcrireNombreBasesMemorisees();
}

void EcrireNombreBasesMemorisees() {
  EcrireValeurSession("NombreBasesMemorisees", std::to_string(Etat().nombreBases));
}

int32_t NombreBasesMemorisees() { return Etat().nombreBases; }

std::string DonnerFiltreDerniereBase(std::string extension, const std::string& sousDossier) {
  if (extension.empty() || extension[0] != '.') extension = "." + extension;
  std::string resultat;
  std::string derniere = LireValeurSession("Base 1");
  TRegistre* r = DonnerRegistreProduit();
  if (!r || r->Erreur()) {
    resultat = RepertoireProgramme() + sousDossier + "*" + extension;
  } else if (!MemeTexteSansCasse(ExtensionDe(derniere), extension) && !FichierExiste(derniere)) {
    resultat = DossierAvecBarre(derniere) + "*" + extension;
  } else {
    resultat = derniere;
  }
  if (!DossierExiste(DossierAvecBarre(resultat))) resultat = "*" + extension;
  return resultat;
}

// ---------------------------------------------------------------- window placements

namespace {

std::string CleFenetres(const std::vector<std::string>& sousCles) {
  std::string cle = Etat().racine + "Windows";
  for (const std::string& s : sousCles) cle += "\\" + s;
  return cle;
}

bool Contient(const TRectangle& grand, const TRectangle& petit) {
  return petit.gauche >= grand.gauche && petit.haut >= grand.haut && petit.droite <= grand.droite &&
         petit.bas <= grand.bas;
}

TRectangle Centrer(const TRectangle& fenetre, const TRectangle& sur) {
  TRectangle r;
  r.gauche = sur.gauche + (sur.Largeur() - fenetre.Largeur()) / 2;
  r.haut = sur.haut + (sur.Hauteur() - fenetre.Hauteur()) / 2;
  r.droite = r.gauche + fenetre.Largeur();
  r.bas = r.haut + fenetre.Hauteur();
  return r;
}

}  // namespace

void EnregistrerPositionFenetre(const std::string& nomClasse, const TPlacementFenetre& p,
                                const std::vector<std::string>& sousCles, const std::string& suffixe) {
  TRegistre* r = DonnerRegistreProduit();
  if (!r) return;
  std::string texte = std::string(p.maximise ? "1" : "0") + ";" + std::to_string(p.normal.haut) + ";" +
                      std::to_string(p.normal.gauche) + ";" + std::to_string(p.normal.bas) + ";" +
                      std::to_string(p.normal.droite);
  r->EcrireValeurUtilisateur(CleFenetres(sousCles), nomClasse + suffixe, texte);
}

bool RestaurerPositionFenetre(const std::string& nomClasse, uint8_t mode, const std::vector<std::string>& sousCles,
                              const std::string& suffixe, const TEnvironnementFenetre& env,
                              TPlacementFenetre& placement) {
  TRegistre* r = DonnerRegistreProduit();
  if (r) {
    std::string texte;
    r->LireValeurUtilisateur(CleFenetres(sousCles), nomClasse + suffixe, texte);
    std::vector<std::string> parties;
    size_t debut = 0;
    for (;;) {
      size_t p = texte.find(';', debut);
      parties.push_back(texte.substr(debut, p == std::string::npos ? std::string::npos : p - debut));
      if (p == std::string::npos) break;
      debut = p + 1;
    }
    int32_t n[5];
    bool nombres = !r->Erreur() && parties.size() == 5;
    for (size_t i = 0; nombres && i < 5; ++i) nombres = LireEntierTexte(parties[i], n[i]);
    if (nombres) {
      TPlacementFenetre lu;
      lu.maximise = n[0] == 1;
      lu.normal = TRectangle{n[2], n[1], n[4], n[3]};
      if (lu.maximise || Contient(env.bureau, lu.normal)) {
        placement = lu;
        return true;
      }
    }
  }
  if (mode == mpConcue) return false;
  const TRectangle taille = placement.normal;
  TRectangle cible;
  switch (mode) {
    case mpCentreEcran: cible = Centrer(taille, env.ecran); break;
    case mpCentreBureau: cible = Centrer(taille, env.bureau); break;
    case mpCentreFichePrincipale:
      cible = Centrer(taille, env.avecFichePrincipale ? env.fichePrincipale : env.ecran);
      break;
    case mpCentreProprietaire:
      cible = Centrer(taille, env.avecProprietaire      ? env.proprietaire
                              : env.avecFichePrincipale ? env.fichePrincipale
                                                        : env.ecran);
      break;
    default: cible = TRectangle{0, 0, taille.Largeur(), taille.Hauteur()}; break;
  }
  if (mode == mpCentreEcran || mode == mpCentreFichePrincipale || mode == mpCentreProprietaire) {
    int32_t dx = std::max(env.bureau.gauche - cible.gauche, 0);
    int32_t dy = std::max(env.bureau.haut - cible.haut, 0);
    cible = TRectangle{cible.gauche + dx, cible.haut + dy, cible.droite + dx, cible.bas + dy};
  }
  placement.maximise = false;
  placement.normal = cible;
  return false;
}

}  // namespace korvale
