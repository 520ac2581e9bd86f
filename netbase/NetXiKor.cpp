/*
 * Moves the records of domain tables between streams and their Xi tables, and keeps the
 * process-wide registries that lead from a base index to a base and its table numbers. When a
 * table's file is read, the header step runs first and leaves in `sansCompteur_` the choice the
 * data step follows. Declaring a table hands it to its base, then records its number for the
 * current index. Changes then go through that index too: it selects the base whose control object
 * opens and closes the bracket, and whose table is written.
 */
#include "netbase/NetXiKor.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/Octets.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetControleBase.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FormattersFichierKor.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {
namespace {

std::array<TNumerosTables, NOMBRE_BASES> g_numerosTables{};
bool g_baseAEnregistrer = false;
// Plain pointers: replacing or clearing an entry frees nothing.
std::array<TKorCustomNetBase*, NOMBRE_BASES> g_bases{};

}  // namespace

TNumerosTables& DonnerNumerosTablesDeBase(int32_t indice) {
  // The fallback index is not checked again, so `IndiceBaseCourante` must answer 0 to 3.
  if (indice < 0 || indice >= NOMBRE_BASES) indice = IndiceBaseCourante();
  return g_numerosTables[static_cast<size_t>(indice)];
}

TNumerosTables& DonnerNumerosTables() { return DonnerNumerosTablesDeBase(IndiceBaseCourante()); }

bool EnregistrerNumeroTable(int32_t indice, uint8_t code, int32_t numero) {
  if (code >= NOMBRE_CODES_TABLES) return false;
  DonnerNumerosTablesDeBase(indice)[code] = numero;
  return true;
}

bool EstBaseAEnregistrer() { return g_baseAEnregistrer; }
void DefinirBaseAEnregistrer(bool valeur) { g_baseAEnregistrer = valeur; }

// The registered bases in `g_bases` are left as they are.
void InitialiserTablesKor() {
  for (TNumerosTables& ligne : g_numerosTables) ligne.fill(0);
  g_baseAEnregistrer = false;
}

// ---------------------------------------------------------------- TNetXiKor

void TNetXiKor::ChargerEnregistrements(TFlux& flux, int32_t nombre, int32_t taille, const TConversion* conversion,
                                       const std::function<bool(const uint8_t* article)>* garder) {
  const int32_t s = taille > 0 ? taille : DonnerTailleArticleFichier();
  PXi xi = DonnerXi();
  // A status of -1 raises, so the code below can count on a handle and a positive size.
  if (xi == nullptr || s <= 0) VerifierLectureFichier(-1);
  std::vector<uint8_t> tampon(static_cast<size_t>(s));
  for (int32_t i = 0; i < nombre; ++i) {
    int32_t statut = 0;
    // The read comes before the teacher-mode test, so the stream advances by `s` bytes even for a
    // skipped record.
    if (flux.Lire(tampon.data(), s) != s) {
      statut = -1;
    } else if (!EstModeFichierProfesseur()) {
      LireArticleXi(xi, 0);
      // The two converters report success in opposite ways: `conversion` answers true,
      // `DeserialiserArticle` answers null.
      const bool converti = conversion != nullptr ? (*conversion)(tampon.data(), xi, CM_Modification)
                                                  : DeserialiserArticle(tampon.data(), xi, CM_Modification) == nullptr;
      if (!converti) {
        statut = -1;
      } else if (garder != nullptr && !(*garder)(xi)) {
        // Status 0 lets the load go on; the dropped record neither enters the table nor raises the
        // counter.
        statut = 0;
      } else {
        xi[0] = xi[1] = xi[2] = xi[3] = 0;  // no slot until the base is saved
        statut = AjouterXi(xi) ? StatutXi : -1;
        if (statut >= 0) ReleverCompteurIdent(TEnteteArticleNetXi::DonnerIdent(xi));
      }
    }
    // Checked after each record, so a failure stops at that record; those added before it stay in
    // the table.
    VerifierLectureFichier(statut);
  }
}

bool TNetXiKor::EcrireEnregistrements(TFlux& flux, const std::set<int32_t>* liste, int32_t taille,
                                      const TConversion* conversion) {
  PXi xi = DonnerXi();
  if (xi == nullptr) return false;
  const int32_t s = taille > 0 ? taille : DonnerTailleArticleFichier();
  std::vector<uint8_t> tampon(static_cast<size_t>(s > 0 ? s : 0));
  bool ok = true;
  auto ecrire = [&](const uint8_t* memoire) {
    // Bytes the converter does not set are written as 0, not as leftovers of the previous record.
    std::fill(tampon.begin(), tampon.end(), 0);
    const bool converti = conversion != nullptr ? (*conversion)(memoire, tampon.data(), CM_Modification)
                                                : SerialiserArticle(memoire, tampon.data(), CM_Modification) == nullptr;
    if (!converti || flux.Ecrire(tampon.data(), s) != s) ok = false;
  };
  // `ChercherParIdent` moves the current record, so the guard must exist before the first search.
  TGardePositionXi position(xi);
  if (liste != nullptr) {
    // Idents that are zero, negative or not in the table are passed over without failing: for {-1,
    // 5, 9} with only 9 held, one record is written and the answer can still be true.
    for (int32_t ident : *liste)
      if (ok && ident > 0 && ChercherParIdent(static_cast<uint32_t>(ident))) ecrire(xi);
  } else {
    TParcoursXi parcours;
    CommencerParcoursXi(parcours, xi, 1);
    const uint8_t* article = nullptr;
    while (ok && ParcoursSuivantAdresseXi(parcours, article)) ecrire(article);
  }
  return ok;
}

TErreur* TNetXiKor::LireEntete(IFormatter& formatter) {
  TFlux* flux = formatter.DonnerFlux();
  if (flux == nullptr) return nullptr;
  // Must be set before `LireDonnees` runs, which picks its way of reading from it.
  sansCompteur_ = dynamic_cast<IMarqueurCompteurIdent*>(&formatter) == nullptr;
  if (sansCompteur_) {
    // No counter here, so the header block starts at byte 0: with records of 100 bytes the
    // position becomes 100.
    flux->DefinirPosition(DonnerTailleArticleFichier());
    return nullptr;
  }
  TLecteurOctets lecteur(*flux);
  const uint32_t compteur = lecteur.U32();
  if (!lecteur.Ok())
    throw EExceptionLectureStream(IPtr<IResultat>(
        ErreurTemporaire(FormaterTexte("Erreur lecture ent\xEAte de la donn\xE9" "e %s", {TArgFormat(DonnerNom())}))));
  DefinirCompteurIdent(compteur);
  flux->DefinirPosition(flux->Position() + DonnerTailleArticleFichier());
  return nullptr;
}

TErreur* TNetXiKor::EcrireEntete(IFormatter& formatter) {
  TFlux* flux = formatter.DonnerFlux();
  // A missing stream raises here, whereas `LireEntete` answers null for it.
  if (flux == nullptr || !TEcrivainOctets(*flux).U32(DonnerCompteurIdent()))
    throw EExceptionEcritureFichier(IPtr<IResultat>(
        ErreurTemporaire(FormaterTexte("Erreur \xE9" "criture ent\xEAte de la donn\xE9" "e %s", {TArgFormat(DonnerNom())}))));
  return nullptr;
}

void TNetXiKor::LireDonnees(IFormatter& formatter, TResultat*& erreur) {
  if (!sansCompteur_) {
    TNetXi::LireDonnees(formatter, erreur);
    return;
  }
  // An older file: its slice starts at byte 0. It is read as if laid out after this file's
  // header and counter, so the records take the slots they will have once saved.
  TFlux* flux = formatter.DonnerFlux();
  if (flux == nullptr) return;
  const int64_t taille = flux->Taille();
  // With a table start of 316 this gives 320, so byte 0 of the older file lands at 320 and a
  // 1000-byte file needs a buffer of 1320.
  const uint64_t decalage = uint64_t(DonnerDebut()) + DonnerTailleEntete();
  // The negative size is tested first, since its unsigned form would be huge; the limit also keeps
  // the size within the int32 that `Lire` takes.
  if (taille < 0 || uint64_t(taille) + decalage > 0x7FFFFFFF) {
    CumulerErreur(ErreurTemporaire("LireDonnee " + DonnerNom() + " : fichier trop grand"), erreur, DonnerNom());
    return;
  }
  std::vector<uint8_t> octets(static_cast<size_t>(decalage + uint64_t(taille)), 0);
  // `LireEntete` left the stream after the header block, but the slice includes that block.
  flux->DefinirPosition(0);
  if (flux->Lire(octets.data() + decalage, static_cast<int32_t>(taille)) != taille) {
    CumulerErreur(ErreurTemporaire("LireDonnee " + DonnerNom() + " : Erreur de lecture"), erreur, DonnerNom());
    return;
  }
  if (TErreur* e = LireTranche(octets.data(), octets.size())) CumulerErreur(e, erreur, DonnerNom());
  flux->DefinirPosition(taille);
}

// ---------------------------------------------------------------- declaration

int32_t DeclarerTableNetXiKor(TKorCustomNetBase& base, const TDeclarationTableKor& d) {
  const std::string nom = d.Nom.empty() ? d.Extension : d.Nom;
  auto* table = new TNetXiKor(&base, d.Handle, d.TailleArticleFichier, nom, d.Extension, d.ModeCompteur, &base,
                              &base.DonnerControle());
  // The base takes the table over here; nothing below deletes it.
  base.AdopterTable(table);
  table->DefinirProcedures(d.NetXiVersXi, d.XiVersNetXi, d.ChercherParPosition, d.ChercherParIdent);
  table->DefinirProceduresEvenements(d.Procedures);
  const int32_t numero = table->DonnerNumeroTable();
  // Tested before the cast, which would turn -1 into 255.
  if (d.Code >= 0) EnregistrerNumeroTable(IndiceBaseCourante(), static_cast<uint8_t>(d.Code), numero);
  return numero;
}

// ---------------------------------------------------------------- bases and the bracket

TKorCustomNetBase* DonnerNetBaseKor(int32_t indice) {
  return indice >= 0 && indice < NOMBRE_BASES ? g_bases[static_cast<size_t>(indice)] : nullptr;
}

void InscrireNetBaseKor(int32_t indice, TKorCustomNetBase* base) {
  if (indice >= 0 && indice < NOMBRE_BASES) g_bases[static_cast<size_t>(indice)] = base;
}

// The control object takes the option second, as a yes or no: the guard's default of 2 becomes
// true.
void CommencerModificationBase(uint8_t genre, uint8_t niveau, uint8_t option) {
  if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante()))
    base->DonnerControle().CommencerModification(genre, option != 0, niveau);
}

// The base is looked up again, so the current index must be the same as when the bracket was
// opened.
void TerminerModificationBase(bool forcer) {
  if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante())) base->DonnerControle().TerminerModification(forcer);
}

bool NetModifierArticleCourant(uint8_t commande, int32_t numero) {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // Without a base the answer is false and nothing is journaled, as the journal used here belongs
  // to the base.
  TNetXi* table = base ? dynamic_cast<TNetXi*>(base->DonnerTableNetXi(numero)) : nullptr;
  if (table == nullptr) {
    if (base) base->Journaliser("NetModifierArticleCourant : table inconnue", std::to_string(numero));
    return false;
  }
  // The record written is the one the table's handle stands on, so the caller must position it
  // first; a null result means success.
  return table->NetModifier(commande, DonnerNumeroCourantXi(table->DonnerXi())) == nullptr;
}

}  // namespace korvale
