#include "netbase/domain/BlocParametresBase.h"

#include "foundation/values/Octets.h"
#include <algorithm>
#include <cstring>

#include "foundation/text/FormatTexte.h"

namespace korvale {
namespace {

using namespace octets_le;


bool Avant(const TypeVersion& v, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return EstVersionAnterieureANumeros(v, a, b, c, d, 4);
}

constexpr size_t BLOC_360 = 2488;
constexpr size_t P_COMPTE_TABLEAUX = 1440 + 12;

// The section's blocks of plain bytes copied to P+offset, in file order; special blocks have
// their own steps around them.
struct TBloc {
  uint16_t offset;
  uint16_t taille;
};

// Reads in order, keeping the first shortfall.
class TLecteur {
 public:
  explicit TLecteur(TFlux& flux) : flux_(flux) {}
  bool Lire(uint8_t* destination, size_t taille) {
    if (!ok_) return false;
    if (destination == nullptr || flux_.Restant() < static_cast<int64_t>(taille) ||
        flux_.Lire(destination, static_cast<int32_t>(taille)) != static_cast<int32_t>(taille)) {
      ok_ = false;
      manque_ = taille;
    }
    return ok_;
  }
  bool Sauter(size_t taille) {
    std::vector<uint8_t> tampon(taille);
    return Lire(tampon.data(), taille);
  }
  bool Ok() const { return ok_; }
  size_t Manque() const { return manque_; }

 private:
  TFlux& flux_;
  bool ok_ = true;
  size_t manque_ = 0;
};

class TEcrivain {
 public:
  explicit TEcrivain(TFlux& flux) : flux_(flux) {}
  void Ecrire(const uint8_t* source, size_t taille) {
    if (ok_) ok_ = flux_.Ecrire(source, static_cast<int32_t>(taille)) == static_cast<int32_t>(taille);
  }
  void Zeros(size_t taille) {
    const std::vector<uint8_t> z(taille, 0);
    Ecrire(z.data(), taille);
  }
  bool Ok() const { return ok_; }

 private:
  TFlux& flux_;
  bool ok_ = true;
};

// Converts an older form of the 360-byte block into the record's block (reset to defaults first).
void ConvertirBloc360(const uint8_t* ancien, bool forme352, TParametresBaseFichier& p) {
  InitialiserBloc360(p);
  uint8_t* b = p.P.data() + BLOC_360;
  b[0] = ancien[0];
  for (size_t o : {8u, 12u, 16u}) std::memcpy(b + o, ancien + o, 4);
  const uint8_t longueur = std::min<uint8_t>(ancien[20], 255);
  b[20] = longueur;
  std::memcpy(b + 21, ancien + 21, std::min<size_t>(longueur, 259));
  if (forme352) {
    std::memcpy(b + 336, ancien + 336, 2);
    if (ancien[338] != 0) b[338] = 33;
    std::memcpy(b + 344, ancien + 344, 8);
    b[352] = 0;
  } else {
    std::memcpy(b + 280, ancien + 280, 24);
    std::memcpy(b + 320, ancien + 304, 16);
    std::memcpy(b + 336, ancien + 320, 2);
    b[338] = ancien[322];
    std::memcpy(b + 344, ancien + 328, 8);
    b[352] = ancien[336];
  }
}

}  // namespace

void InitialiserBloc360(TParametresBaseFichier& parametres) {
  uint8_t* b = parametres.P.data() + BLOC_360;
  std::memset(b, 0, 360);
  EcrireU32(b + 16, 2);
}

// ---------------------------------------------------------------- header

void EcrireEnteteParametres(const TParametresBaseFichier& parametres, const TypeVersion& version, uint8_t (&h)[64]) {
  const uint8_t* P = parametres.P.data();
  std::memset(h, 0, sizeof h);
  EcrireU16(h + 0, version.Majeur);
  EcrireU16(h + 2, version.Mineur);
  EcrireU16(h + 4, version.Revision);
  EcrireU16(h + 6, version.Construction);
  EcrireU16(h + 10, LireU16(P + 4));
  EcrireU16(h + 12, P[6]);
  EcrireU16(h + 14, LireU16(P + 8));
  EcrireU16(h + 16, LireU16(P + 12));
  for (int i = 0; i < 5; ++i) EcrireU16(h + 18 + 2 * i, P[16 + i]);  // w9 to w13: P+16 to P+20
  for (int i = 0; i < 4; ++i) EcrireU16(h + 28 + 2 * i, P[21 + i]);  // w14 to w17
  EcrireU16(h + 36, LireU16(P + 28));
  EcrireU16(h + 38, P[32]);
  EcrireU16(h + 40, LireU16(P + 36));
  for (int i = 0; i < 5; ++i) EcrireU16(h + 42 + 2 * i, P[40 + i]);  // w21 to w25: P+40 to P+44
  EcrireU16(h + 54, P[45]);                                          // w27
  EcrireU16(h + 62, 1);                                              // w31
}

TypeVersion VersionEnteteParametres(const uint8_t (&h)[64]) {
  return TypeVersion{"", LireU16(h), LireU16(h + 2), LireU16(h + 4), LireU16(h + 6)};
}

bool EstVersionParametresLisible(const TypeVersion& v) {
  return !EstVersionPosterieure(TypeVersion{"", v.Majeur, v.Mineur, v.Revision, 0}, 10, 0, 1, 0);
}

void LireEnteteParametres(const uint8_t (&h)[64], const TypeVersion& version, TParametresBaseFichier& parametres,
                          uint16_t& professeur) {
  uint8_t* P = parametres.P.data();
  auto w = [&h](int i) { return LireU16(h + 2 * i); };
  professeur = w(4);
  EcrireU16(P + 4, w(5));
  P[6] = static_cast<uint8_t>(w(6));
  EcrireU32(P + 8, w(7));
  EcrireU32(P + 12, w(8));
  P[16] = static_cast<uint8_t>(w(9));
  P[17] = static_cast<uint8_t>(w(10));
  P[18] = static_cast<uint8_t>(w(11) == 0 ? 2 : w(11));
  P[19] = static_cast<uint8_t>(w(12));
  P[20] = 0;
  for (int i = 0; i < 4; ++i) P[21 + i] = static_cast<uint8_t>(w(14 + i));
  EcrireU32(P + 28, w(18));
  P[32] = static_cast<uint8_t>(w(19));
  EcrireU32(P + 36, w(20));
  P[40] = 0;
  P[41] = static_cast<uint8_t>(w(22));
  P[42] = static_cast<uint8_t>(w(23));
  P[43] = Avant(version, 8, 0, 0, 15) ? 1 : static_cast<uint8_t>(w(24));
  P[44] = static_cast<uint8_t>(w(25));
  P[45] = static_cast<uint8_t>(w(27));
}

// ---------------------------------------------------------------- section

bool EcrireSectionParametres(TFlux& flux, TParametresBaseFichier& parametres, int32_t nombreTables, double maintenant) {
  uint8_t* P = parametres.P.data();
  TEcrivain e(flux);
  auto copie = [&](std::initializer_list<TBloc> blocs) {
    for (const TBloc& b : blocs) e.Ecrire(P + b.offset, b.taille);
  };
  uint8_t n[4];
  EcrireU32(n, static_cast<uint32_t>(nombreTables));
  e.Ecrire(n, 4);                                  // 1
  copie({{48, 41}});                               // 2
  e.Zeros(16);                                     // 3
  copie({{112, 8}, {120, 8}, {128, 8}, {136, 8}, {144, 48}, {192, 14}, {1156, 256}, {206, 950}, {1412, 20},
         {1432, 7}, {1440, 88}});                  // 4 to 14
  const int32_t c = static_cast<int32_t>(LireU32(P + P_COMPTE_TABLEAUX));
  const size_t taille = c >= -1 ? size_t(c + 1) * TAILLE_ENTREE_TABLEAU_PARAMETRES : 0;
  for (std::vector<uint8_t>* t : {&parametres.Tableau1, &parametres.Tableau2}) {  // 15, 16
    t->resize(taille, 0);
    e.Ecrire(t->data(), taille);
  }
  copie({{1536, 624}, {2161, 16}, {2180, 24}, {2205, 16}, {2224, 24}, {2248, 13}});  // 17 to 22
  e.Zeros(24);                                                                       // 23
  EcrireDouble(P + 2368, maintenant);
  copie({{2429, 2}, {2264, 16}, {2431, 11}, {2442, 17}, {2459, 19}, {2304, 56}, {2360, 8}, {2368, 8}, {2376, 8},
         {2384, 16}, {2400, 7}, {2480, 4}, {2488, 360}, {2848, 8}});  // 24 to 36 (34 is not written)
  return e.Ok();
}

bool LireSectionParametres(TFlux& flux, const TypeVersion& v, TParametresBaseFichier& parametres, std::string& erreur) {
  TParametresBaseFichier lu = parametres;  // committed only once whole
  uint8_t* P = lu.P.data();
  TLecteur l(flux);
  auto copie = [&](std::initializer_list<TBloc> blocs) {
    for (const TBloc& b : blocs) l.Lire(P + b.offset, b.taille);
  };
  const bool avant9 = Avant(v, 9, 0, 0, 0);
  const bool avant10 = Avant(v, 10, 0, 0, 0);
  if (!avant9) l.Sauter(4);          // 1
  copie({{48, 41}, {96, 16}, {112, 8}});  // 2 to 4
  if (avant9) {
    if (l.Ok()) EcrireDouble(P + 120, LireDouble(P + 112) + 363);  // 5
  } else {
    copie({{120, 8}});
  }
  copie({{128, 8}, {136, 8}});  // 6, 7
  if (avant9) {                 // 8
    copie({{144, 40}});
    if (l.Ok()) EcrireDouble(P + 184, LireDouble(P + 112) + 364);
  } else {
    copie({{144, 48}});
  }
  copie({{192, 14}, {1156, 256}, {206, 950}, {1412, 20}, {1432, 7}});  // 9 to 13
  if (avant10) {                                                       // 14
    uint8_t b[84];
    if (l.Lire(b, sizeof b)) {
      std::memcpy(P + 1440, b, 4);
      std::memcpy(P + 1448, b + 8, 76);
      P[1440 + 84] = 0;
    }
  } else {
    copie({{1440, 88}});
  }
  const int32_t c = static_cast<int32_t>(LireU32(P + P_COMPTE_TABLEAUX));
  if (l.Ok() && (c < -1 || (int64_t(c) + 1) * 24 * 2 > flux.Restant())) {
    erreur = FormaterTexte("Bloc de param\xE8tres invalide : %d entr\xE9" "es annonc\xE9" "es", {TArgFormat(c)});
    return false;
  }
  if (l.Ok()) {
    const size_t taille = size_t(c + 1) * TAILLE_ENTREE_TABLEAU_PARAMETRES;
    for (std::vector<uint8_t>* t : {&lu.Tableau1, &lu.Tableau2}) {  // 15, 16
      t->assign(taille, 0);
      l.Lire(t->data(), taille);
    }
  }
  copie({{1536, 624}});                  // 17
  for (size_t o : {size_t(2160), size_t(2204)}) {  // 18 and 20, around 19
    if (l.Lire(P + o + 1, 16)) P[o] = 16;
    if (o == 2160) copie({{2180, 24}});
  }
  copie({{2224, 24}, {2248, 13}, {2280, 24}, {2429, 2}, {2264, 16}});  // 21 to 25
  if (avant9) {                                                        // 26
    uint8_t b[9];
    if (l.Lire(b, sizeof b)) {
      std::memcpy(P + 2431, b, 5);
      P[2436] = P[2437] = 1;
      std::memcpy(P + 2438, b + 5, 4);
    }
  } else {
    copie({{2431, 11}, {2442, 17}});  // 26 and the 17-byte block
  }
  copie({{2459, 19}, {2304, 56}, {2360, 8}, {2368, 8}, {2376, 8}, {2384, 16}, {2400, 7}});  // 27 to 33
  if (avant9) l.Sauter(6);                                                                 // 34
  copie({{2480, 4}});                                                                      // 35
  if (Avant(v, 8, 0, 1, 0) || avant10) {                                                   // the 360-byte block
    const bool forme352 = Avant(v, 8, 0, 1, 0);
    uint8_t ancien[352] = {};
    if (l.Lire(ancien, forme352 ? 352 : 344)) ConvertirBloc360(ancien, forme352, lu);
  } else {
    copie({{2488, 360}});
  }
  if (avant10) {  // 36
    EcrireU32(P + 2848, 2560);
    EcrireU32(P + 2852, 28160);
  } else {
    copie({{2848, 8}});
  }
  if (!l.Ok()) {
    erreur = FormaterTexte("Bloc de param\xE8tres tronqu\xE9 : %d octets manquent", {TArgFormat(l.Manque())});
    return false;
  }
  parametres = std::move(lu);
  return true;
}

// ---------------------------------------------------------------- half-board and absence block

void EcrireBlocDemiPension(const TParametresBaseFichier& parametres, uint8_t (&h)[64]) {
  const uint8_t* P = parametres.P.data();
  std::memset(h, 0, sizeof h);
  EcrireU16(h + 0, P[2412]);
  EcrireU16(h + 2, P[2413]);
  EcrireU16(h + 4, P[2414]);
  EcrireU16(h + 6, LireU16(P + 2408));
  EcrireU16(h + 8, P[2415]);
  EcrireU16(h + 10, LireU16(P + 2416));
  EcrireU16(h + 12, LireU16(P + 2420));
  EcrireU16(h + 14, P[2424] & 0x7F);
  EcrireU16(h + 16, P[2425]);
  EcrireU16(h + 18, P[2426] & 0x7F);
  EcrireU16(h + 20, P[2427] & 0x7F);
  EcrireU16(h + 22, P[2428]);
  EcrireU16(h + 24, P[2904]);
}

bool LireBlocDemiPension(TFlux& flux, const TypeVersion& v, TParametresBaseFichier& parametres) {
  uint8_t h[64];
  if (flux.Restant() < 64 || flux.Lire(h, 64) != 64) return false;
  uint8_t* P = parametres.P.data();
  auto w = [&h](int i) { return LireU16(h + 2 * i); };
  auto octet = [&w](int i) { return static_cast<uint8_t>(w(i)); };
  const bool avant10 = Avant(v, 10, 0, 0, 0);
  P[2412] = avant10 ? 1 : octet(0);
  P[2413] = octet(1);
  P[2414] = Avant(v, 8, 0, 1, 0) ? 1 : octet(2);
  if (!Avant(v, 9, 0, 0, 0)) EcrireU32(P + 2408, w(3));
  P[2415] = Avant(v, 9, 0, 0, 5) ? 0 : octet(4);
  EcrireU32(P + 2416, Avant(v, 9, 0, 0, 5) ? 100 : w(5));
  EcrireU32(P + 2420, Avant(v, 9, 0, 0, 7) ? 60 : w(6));
  P[2424] = Avant(v, 9, 0, 0, 8) ? 0 : octet(7);
  P[2425] = avant10 ? 0 : octet(8);
  P[2426] = avant10 ? 1 : octet(9);
  P[2427] = avant10 ? 0 : octet(10);
  P[2428] = avant10 ? 0 : octet(11);
  P[2904] = Avant(v, 9, 0, 1, 5) ? 0 : octet(12);
  return true;
}

// ---------------------------------------------------------------- the whole block

namespace {

void Ajouter32(TEcrivain& e, uint32_t v) {
  uint8_t o[4];
  EcrireU32(o, v);
  e.Ecrire(o, 4);
}
void AjouterDouble(TEcrivain& e, double d) {
  uint8_t o[8];
  EcrireDouble(o, d);
  e.Ecrire(o, 8);
}
void AjouterTexte(TEcrivain& e, const std::string& texte) {
  const size_t debut = texte.find_first_not_of(' ');
  const std::string t = debut == std::string::npos ? std::string() : texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
  Ajouter32(e, static_cast<uint32_t>(t.size()));
  e.Ecrire(reinterpret_cast<const uint8_t*>(t.data()), t.size());
}

bool Lire32De(TLecteur& l, uint32_t& v) {
  uint8_t o[4];
  if (!l.Lire(o, 4)) return false;
  v = LireU32(o);
  return true;
}
bool LireDoubleDe(TLecteur& l, double& d) {
  uint8_t o[8];
  if (!l.Lire(o, 8)) return false;
  d = LireDouble(o);
  return true;
}
// A 32-bit count then its bytes; a count beyond what the stream holds is refused.
bool LireTexteDe(TLecteur& l, TFlux& flux, std::string& texte) {
  uint32_t n = 0;
  if (!Lire32De(l, n)) return false;
  if (int64_t(n) > flux.Restant()) {
    l.Lire(nullptr, n);  // records the shortfall
    return false;
  }
  texte.assign(n, '\0');
  return l.Lire(reinterpret_cast<uint8_t*>(texte.data()), n);
}

TServicesSauvegardeBase& ServicesSauvegarde() {
  static TServicesSauvegardeBase services;
  return services;
}

}  // namespace

void DefinirServicesSauvegardeBase(TServicesSauvegardeBase services) { ServicesSauvegarde() = std::move(services); }
const TServicesSauvegardeBase& DonnerServicesSauvegardeBase() { return ServicesSauvegarde(); }

bool EcrireBlocParametres(TFlux& flux, TParametresBaseFichier& p, const TypeVersion& version, int32_t nombreTables,
                          double maintenant) {
  uint8_t h[64];
  EcrireEnteteParametres(p, version, h);
  TEcrivain e(flux);
  e.Ecrire(h, 64);
  if (!e.Ok() || !EcrireSectionParametres(flux, p, nombreTables, maintenant)) return false;
  const TParametresSauvegardeFichier& s = p.Sauvegarde;
  e.Ecrire(&s.Actif, 1);
  Ajouter32(e, static_cast<uint32_t>(s.NombreSauvegardes));
  AjouterTexte(e, s.Dossier);
  Ajouter32(e, static_cast<uint32_t>(s.Numero));
  AjouterDouble(e, s.DateDerniereSauvegarde);
  const TParametresArchivageFichier& a = p.Archivage;
  e.Ecrire(&a.Actif, 1);
  AjouterDouble(e, a.Heure);
  Ajouter32(e, static_cast<uint32_t>(a.NbArchivesConservees));
  AjouterTexte(e, a.Dossier);
  AjouterDouble(e, a.ProchainArchivage);
  e.Ecrire(&a.AvecPhotos, 1);
  e.Ecrire(&a.AvecLettresType, 1);
  e.Ecrire(&a.AvecDocumentsJoints, 1);
  if (!e.Ok() || !EcrireCompteurs(flux, p.Compteurs) || !EcrireCompteurs(flux, p.Compteurs2)) return false;
  Ajouter32(e, static_cast<uint32_t>(p.Image.size()));
  e.Ecrire(p.Image.data(), p.Image.size());
  EcrireBlocDemiPension(p, h);
  e.Ecrire(h, 64);
  return e.Ok();
}

int32_t LireBlocParametres(TFlux& flux, TParametresBaseFichier& parametres, TypeVersion& version, uint16_t& professeur,
                           bool auxiliaire, std::string& erreur) {
  uint8_t h[64];
  TLecteur l(flux);
  if (!l.Lire(h, 64)) {
    erreur = "Bloc de param\xE8tres tronqu\xE9 : en-t\xEAte incomplet";
    return 0;
  }
  version = VersionEnteteParametres(h);
  if (!EstVersionParametresLisible(version)) return 3;
  TParametresBaseFichier lu = parametres;
  uint16_t prof = 0;
  LireEnteteParametres(h, version, lu, prof);
  if (!LireSectionParametres(flux, version, lu, erreur)) return 0;
  const bool avant9 = Avant(version, 9, 0, 0, 0);
  uint32_t n = 0;
  TParametresSauvegardeFichier s;
  l.Lire(&s.Actif, 1);
  if (Lire32De(l, n)) s.NombreSauvegardes = static_cast<int32_t>(n);
  LireTexteDe(l, flux, s.Dossier);
  if (avant9) {
    double prochaine = 0;
    if (LireDoubleDe(l, prochaine)) {  // the older form kept the next backup's date
      s.Numero = 1;
      s.DateDerniereSauvegarde = prochaine - 1.0 > 0 ? prochaine - 1.0 : 0;
      s.ProchaineSauvegardeAncienne = prochaine;
    }
  } else {
    if (Lire32De(l, n)) s.Numero = static_cast<int32_t>(n);
    LireDoubleDe(l, s.DateDerniereSauvegarde);
  }
  TParametresArchivageFichier a;
  l.Lire(&a.Actif, 1);
  LireDoubleDe(l, a.Heure);
  if (Lire32De(l, n)) a.NbArchivesConservees = static_cast<int32_t>(n);
  LireTexteDe(l, flux, a.Dossier);
  LireDoubleDe(l, a.ProchainArchivage);
  l.Lire(&a.AvecPhotos, 1);
  l.Lire(&a.AvecLettresType, 1);
  l.Lire(&a.AvecDocumentsJoints, 1);
  int32_t compte = 0;
  if (!l.Ok() || !LireCompteurs(flux, lu.Compteurs, compte, version, auxiliaire) ||
      !LireCompteurs(flux, lu.Compteurs2, compte, version, auxiliaire)) {
    erreur = "Bloc de param\xE8tres tronqu\xE9 : r\xE9glages ou compteurs incomplets";
    return 0;
  }
  if (avant9) lu.Compteurs[47] = 0;
  lu.Sauvegarde = s;
  lu.Archivage = a;
  // The picture and the half-board block tolerate a short end.
  uint8_t o[4];
  if (flux.Restant() >= 4 && flux.Lire(o, 4) == 4) {
    const uint32_t taille = LireU32(o);
    if (int64_t(taille) <= flux.Restant()) {
      std::vector<uint8_t> image(taille);
      if (flux.Lire(image.data(), static_cast<int32_t>(taille)) == static_cast<int32_t>(taille)) lu.Image = std::move(image);
      LireBlocDemiPension(flux, version, lu);
    }
  }
  professeur = prof;
  parametres = std::move(lu);
  return 1;
}

}  // namespace korvale
