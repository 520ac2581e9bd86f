// The GEP readers of the school calendar and the absences: F_NOMA's sequences and reasons,
// F_CAL's first week, F_CALEND's holidays and worked days, and F_EABS's absences and lateness,
// which wait in the work tables for the sequence correspondence (nothing of them is written to
// the base here). Installed in `LecteursGEP` by `InstallerLecteursCalendrierGEP`.
#include <cmath>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequence.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/structure/KorEleve.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

TTablesGEP& TablesCalendrierGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
}

// A whole number of a numeric or text field; False when the field is missing or holds none.
bool LireNombreEntierGEP(TFichierDBase& f, const std::string& champ, uint32_t& valeur) {
  return LireEntierGEP(LireTexteGEP(f, champ, 255), valeur);
}

// A logical field: 1 true, 0 false, -1 when it holds no logical value.
int LireLogiqueGEP(TFichierDBase& f, const std::string& champ) {
  const std::string texte = LireTexteGEP(f, champ, 1);
  if (texte.empty()) return -1;
  switch (texte[0]) {
    case 'T': case 't': case 'Y': case 'y': case 'V': case 'v': case 'O': case 'o': case '1': return 1;
    case 'F': case 'f': case 'N': case 'n': case '0': return 0;
    default: return -1;
  }
}

TDateTime LireDateCalendrierGEP(TFichierDBase& f, const std::string& champ) {
  TDateTime date = 0;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnDate(f, champ, date);
  return std::isfinite(date) ? date : 0;
}

// F_NOMA: the reasons into the work table; the sequences as absence time slots (morning and
// afternoon kinds) and as GEP sequence codes.
bool LireSequencesGEP(TFichierDBase& f) {
  const std::string type = LireTexteGEP(f, "TYPE", 1);
  if (type != "S" && type != "M") return false;
  const std::string code = LireTexteGEP(f, "CODE", 2), court = LireTexteGEP(f, "LIB_COURT", 28),
                    long_ = LireTexteGEP(f, "LIB_LONG", 15), debut = LireTexteGEP(f, "HEURE_DEB", 5),
                    fin = LireTexteGEP(f, "HEURE_FIN", 5), choix = LireTexteGEP(f, "CHOIX", 1);
  if (code.empty() || long_.empty() || choix.empty() || (type == "S" && (debut.empty() || fin.empty()))) return false;
  if (type == "M") {
    TablesCalendrierGEP().Motifs.emplace(code, court);
    return false;
  }
  const uint8_t genre = choix == "M" ? 0 : choix == "S" ? 2 : choix == "I" ? 3 : 1;
  if (genre == 0 || genre == 2) CreerSequenceAbsence(code, debut, fin, genre);
  ImporterSequenceGEP(code, debut, fin, long_);
  return false;
}

// F_CAL: the open week of the smallest code gives the year's start.
bool LirePremierJourGEP(TFichierDBase& f) {
  TEtatGEP& etat = EtatGEP();
  uint32_t code = 0;
  if (LireLogiqueGEP(f, "SEMOUV") != 1 || !LireNombreEntierGEP(f, "SEMCOD", code) || code >= etat.SemainePremierJour)
    return false;
  const TDateTime debut = LireDateCalendrierGEP(f, "SEMDEB");
  if (debut <= 0) return false;
  ModifierDebutAnneeScolaire(-1, TOptionsDebutAnnee{}, debut);
  etat.SemainePremierJour = code;
  return false;
}

// F_CALEND: each day of the school year GEP lists is a holiday, unless it is worked or after the
// year's end, when its weekday is marked worked. A damaged OUVRABLE is told once per file and
// its day counted as worked.
bool LireJoursFeriesGEP(TFichierDBase& f) {
  uint32_t mois = 0, jour = 0;
  if (!LireNombreEntierGEP(f, "MOIS", mois) || !LireNombreEntierGEP(f, "JOUR", jour) || mois < 1 || mois > 12 ||
      jour < 1 || jour > 31)
    return false;
  TParametresBase& parametres = ParametresBase();
  const TDateDecodee debut = DecoderDate(parametres.DebutAnneeScolaire);
  const bool anneeSuivante = int32_t(mois) < debut.Mois || (int32_t(mois) == debut.Mois && int32_t(jour) < debut.Jour);
  TDateTime date = 0;
  if (!EssayerEncoderDate(debut.Annee + (anneeSuivante ? 1 : 0), static_cast<int32_t>(mois), static_cast<int32_t>(jour), date))
    return false;  // 29 February of a year that has none
  int ouvrable = LireLogiqueGEP(f, "OUVRABLE");
  if (ouvrable < 0) {
    TTablesGEP& tables = TablesCalendrierGEP();
    if (tables.FichierOuvrableSignale != f.NomFichier) {
      tables.FichierOuvrableSignale = f.NomFichier;
      const std::string champ =
          TraduireFormat("DBaseNomFichierNomDuChamp_SS", "Fichier : %s, champ : %s", {f.NomFichier, std::string("OUVRABLE")});
      AfficherMessage(true,
                      TraduireCleOuDefaut("KorGEPErreurFichierGEP", "") + "\r\n" + champ + "\r\n" +
                          TraduireCleOuDefaut("KorGepJourneeDu", "") + DateCourteVersTexte(date) + "\r\n\r\n" +
                          TraduireCleOuDefaut("KorGepConvertirJoursFeriesGEPErreur", ""),
                      "", kmInformation, bmOk);
    }
    ouvrable = 1;
  }
  if (ouvrable == 1 || date > parametres.FinAnneeScolaire)
    parametres.JoursOuvres[JourDeSemaineIso(date) - 1] = 1;
  else
    CreerJourFerie(date, date);
  return false;
}

// The reason of that label among the absence (or lateness) reasons, created with the GEP code
// when there is none; 0 when it cannot be.
template <class Article>
uint32_t MotifGEP(const std::string& libelle, const std::string& code, bool (*parcourir)(const std::function<bool()>&),
                  Article& (*courant)(), TTableDomaine& table, bool (*creer)(std::string_view),
                  bool (*modifier)(const Article&)) {
  uint32_t trouve = 0;
  parcourir([&] {
    if (ComparerTextesSansCasse(courant().Libelle.Lire(), libelle) == 0) trouve = table.NumeroCourant();
    return trouve != 0;
  });
  if (trouve != 0 || !creer(libelle)) return trouve;
  Article article = courant();
  article.Code.Ecrire(code);
  article.Couleur = 65535;
  modifier(article);
  return table.NumeroCourant();
}

// A time of the day written "8H15" or "8:15"; False when it is none.
bool LireHeureRetardGEP(std::string texte, TDateTime& heure) {
  size_t separateur = texte.find('H');
  if (separateur == std::string::npos) separateur = texte.find('h');
  if (separateur != std::string::npos) texte[separateur] = ':';
  separateur = texte.find(':');
  if (separateur == std::string::npos) return false;
  const std::string heures = texte.substr(0, separateur), minutes = texte.substr(separateur + 1);
  const auto chiffres = [](const std::string& t) {
    return !t.empty() && t.size() <= 2 && t.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!chiffres(heures) || !chiffres(minutes)) return false;
  return EssayerEncoderHeure(std::stoi(heures), std::stoi(minutes), 0, 0, heure);
}

int32_t MinutesDuJour(TDateTime heure) { return static_cast<int32_t>(std::lround(heure * 24 * 60)); }

// F_EABS: absences ("A") and lateness ("R") of the students known by their GEP number, kept for
// the sequence correspondence with their reason (found or created by its GEP label).
bool LireAbsencesGEP(TFichierDBase& f) {
  TTablesGEP& tables = TablesCalendrierGEP();
  const std::string type = LireTexteGEP(f, "ABSTYPE", 1);
  if (type != "A" && type != "R") return false;
  const bool absence = type == "A";
  uint32_t numero = 0;
  if (!LireNombreEntierGEP(f, "ELENOET", numero)) return false;
  TArticleEleve modele{};
  modele.ELENOET = numero;
  modele.CodeRNE.Ecrire(EtatGEP().CodeEtablissementGEP);
  TTableDomaine& eleves = TableEleve();
  if (!eleves.Rechercher(3, reinterpret_cast<const uint8_t*>(&modele)) || EleveCourant().ELENOET != modele.ELENOET ||
      EleveCourant().CodeRNE.Lire() != modele.CodeRNE.Lire())
    return false;
  TAbsenceGEP entree;
  entree.Eleve = eleves.NumeroCourant();
  entree.Absence = absence;
  entree.SequenceDebut = LireTexteGEP(f, "ABSSEQD", 2);
  entree.DateDebut = LireDateCalendrierGEP(f, "ABSDATD");
  if (entree.DateDebut <= 0 || entree.SequenceDebut.empty()) return false;
  if (absence) {
    entree.SequenceFin = LireTexteGEP(f, "ABSSEQF", 2);
    entree.DateFin = LireDateCalendrierGEP(f, "ABSDATF");
    if (entree.DateFin <= 0 || entree.SequenceFin.empty()) return false;
  } else {
    TDateTime heure = 0;
    if (!LireHeureRetardGEP(LireTexteGEP(f, "ABSHEUR", 255), heure)) return false;
    const int32_t minutes =
        MinutesDuJour(heure) - MinutesDuJour(DonnerHeureSequenceAbsence(entree.SequenceDebut, true));
    entree.MinutesRetard = minutes < 0 || minutes > 720 ? 0 : minutes;
    entree.DateFin = entree.DateDebut;
  }
  ImporterSequenceGEP(entree.SequenceDebut, "", "", "");
  if (absence) ImporterSequenceGEP(entree.SequenceFin, "", "", "");
  const std::string code = LireTexteGEP(f, "ABSMOTI", 2);
  if (!code.empty()) {
    const std::string libelle = tables.Motifs.emplace(code, code).first->second.substr(0, 28);
    entree.Motif = absence ? MotifGEP(libelle, code, ParcourirMotifsAbsence, MotifAbsenceCourant, TableMotifAbsence(),
                                      CreerMotifAbsence, ModifierMotifAbsence)
                           : MotifGEP(libelle, code, ParcourirMotifsRetard, MotifRetardCourant, TableMotifRetard(),
                                      CreerMotifRetard, ModifierMotifRetard);
  }
  tables.Absences.push_back(std::move(entree));
  return false;
}

}  // namespace

void InstallerLecteursCalendrierGEP() {
  LecteursGEP()["LireSequencesGEP"] = LireSequencesGEP;
  LecteursGEP()["LirePremierJourGEP"] = LirePremierJourGEP;
  LecteursGEP()["LireJoursFeriesGEP"] = LireJoursFeriesGEP;
  LecteursGEP()["LireAbsencesGEP"] = LireAbsencesGEP;
}

}  // namespace korvale
