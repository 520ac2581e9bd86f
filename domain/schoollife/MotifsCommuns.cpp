/*
 * Answers which reasons the attendance records use, proposes the mail for a new record, writes a
 * day as text and walks a class's students. The reason queries share one scan of the users' table,
 * which a callback ends by returning true.
 */
#include "domain/schoollife/MotifsCommuns.h"

#include <cstdio>
#include <set>

#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "netbase/NetXiKor.h"
#include "network/orders/NetTraitement.h"
#include "foundation/values/Octets.h"

namespace korvale {

namespace {
// The reason each record of the users' table names, in turn; stops at the first true.
template <class F>
bool ParcourirMotifsNommes(const TUsageMotifs& usage, F&& f) {
  const TTableDomaine* utilisateurs = DonnerTableDomaine(usage.Utilisateurs);
  // An absent table gives the same false as a scan that nothing stopped, so its reasons count as
  // unused.
  if (utilisateurs == nullptr || utilisateurs->Xi() == nullptr) return false;
  return utilisateurs->Parcourir(
      [&] { return f(octets_le::LireU32(utilisateurs->Article() + usage.OffsetMotif)); });  // a memory record
}
}  // namespace

uint32_t ReferenceTypeCourrier(const char* extension, uint32_t ident) {
  return DonnerReferenceTableServie(extension, ident);
}

bool ExisteTypeCourrier(const char* extension, uint32_t numero) { return ExisteDansTableServie(extension, numero); }

TCourrierPropose ProposerCourrier(uint32_t eleve, bool avecMotif, uint32_t lettreMotif, uint32_t smsMotif,
                                  uint32_t lettreDefaut, uint32_t smsDefaut) {
  TCourrierPropose c;
  // A reason's types are taken as they stand, even 0: the defaults never fill a gap.
  c.LettreType = avecMotif ? lettreMotif : ReferenceTypeCourrier(".LTY", lettreDefaut);
  if (!EstEleveSansResponsable(eleve)) c.SMSType = avecMotif ? smsMotif : ReferenceTypeCourrier(".STY", smsDefaut);
  // Only the letter decides: an SMS type alone leaves the due value at 0.
  c.Echeance = c.LettreType != 0 ? 1.0 : 0;
  return c;
}

bool EstMotifEmploye(const TUsageMotifs& usage, uint32_t motif) {
  const TTableDomaine* motifs = DonnerTableDomaine(usage.Motifs);
  // 0 skips this check, as it stands for records without a reason and not for a record number.
  if (motif != 0 && (motifs == nullptr || !motifs->Existe(motif))) return false;
  return ParcourirMotifsNommes(usage, [motif](uint32_t nomme) { return nomme == motif; });
}

uint32_t CompterMotifsEmployes(const TUsageMotifs& usage) {
  std::set<uint32_t> motifs;  // 0 among them: the records without reason, one more
  // The comma inserts, then yields false so that the scan reaches the end: records naming 5, 0, 5
  // and 7 leave {0, 5, 7}, a count of 3.
  ParcourirMotifsNommes(usage, [&motifs](uint32_t nomme) { return motifs.insert(nomme), false; });
  return static_cast<uint32_t>(motifs.size());
}

uint32_t CompterMotifsEmployesDeListe(const TUsageMotifs& usage, const TListeNumeros& liste) {
  uint32_t n = 0;
  // Each entry runs its own scan, and a used reason listed twice counts twice.
  for (uint32_t i = 0; i < liste.nombre; ++i) n += EstMotifEmploye(usage, liste.valeurs[i]) ? 1 : 0;
  return n;
}

uint32_t DonnerPremierMotifEmploye(const TUsageMotifs& usage, const TListeNumeros& liste, bool& trouve) {
  for (uint32_t i = 0; i < liste.nombre; ++i)
    if (EstMotifEmploye(usage, liste.valeurs[i])) {
      // The flag is needed because 0 can itself be the reason found.
      trouve = true;
      return liste.valeurs[i];
    }
  trouve = false;
  return 0;
}

namespace {
// The short names of the weekdays, Monday first.
constexpr const char* NOMS_COURTS_JOURS[7] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
}  // namespace

std::string DonnerTexteJourDate(TDateTime date, bool avecJour) {
  const TDateDecodee d = DecoderDate(date);
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02d%c%02d", d.Jour, ReglagesRegionaux().SeparateurDate, d.Mois);
  // The weekday serves as an index, so it must run from 0 for Monday to 6 for Sunday.
  return avecJour ? std::string(NOMS_COURTS_JOURS[DonnerJourSemaineDeDate(date)]) + " " + texte : texte;
}

bool ParcourirElevesClasseEntreDates(TDateTime debut, TDateTime fin, const std::function<bool()>& parEleve) {
  if (DonnerTableDomaine(".CLA") == nullptr || DonnerTableDomaine(".RCE") == nullptr) return false;
  // Reading each student below moves the table's current record; this guard puts it back on every
  // exit.
  TTableDomaine::TPosition position(TableEleve());
  // The list is built once, before the first callback; a student whose record cannot be read is
  // passed over.
  for (uint32_t eleve : ListerElevesDeClasse(TableClasse().NumeroCourant(), debut, fin))
    if (LireArticleXi(TableEleve().Xi(), eleve) && parEleve()) return true;
  return false;
}

}  // namespace korvale
