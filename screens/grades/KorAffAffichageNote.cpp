/*
 * Decides what the grade page shows and allows: columns, titles, messages, and what an entry does
 * to a grade. The functions work only on the facts passed to them and keep no state, so they can
 * be called in any order. The student list and the averages list get their common columns from one
 * helper, and each has a separate count of its fixed columns that must follow the same conditions.
 */
#include "screens/grades/KorAffAffichageNote.h"

#include <algorithm>

#include "screens/grades/KorAffService.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// Period columns exist only in the annual view: three in mode 1, none in mode 3, two in the other
// modes.
void CalculerColonnesPeriodes(bool vueAnnuelle, uint8_t modeNotation, bool (&periodes)[3]) {
  periodes[0] = periodes[1] = vueAnnuelle && modeNotation != 3;
  periodes[2] = vueAnnuelle && modeNotation == 1;
}

namespace {

// The columns both lists share after their own first ones: sub-services, periods, bonus and
// assignments; none without assignments.
void KorAffAffichageNoteAjouterColonnes(std::vector<TColonneAffNote>& c, const TFaitsColonnesAffNote& f, bool moyennes) {
  if (f.Devoirs == 0) return;
  // The name counts from 1 but the stored index from 0: the first one is "1SousService" with index
  // 0.
  for (std::size_t i = 0; i < f.SousServices; ++i)
    c.push_back({std::to_string(i + 1) + "SousService", 50, true, TGenreColonneAffNote::SousService, int32_t(i)});
  for (int32_t k = 0; k < 3; ++k) {
    // k = 0, 1, 2 gives periods 1, 2, 3 in chronological order and 3, 2, 1 otherwise. A period
    // that is not shown still gets its column, marked not visible.
    const int32_t periode = f.Chronologique ? k + 1 : 3 - k;
    const std::string nom = moyennes ? "MoyenneT" + std::to_string(periode) : "MoyT" + std::to_string(periode) + "AffNote";
    c.push_back({nom, 50, f.Periodes[periode - 1], TGenreColonneAffNote::Periode, periode});
  }
  c.push_back({moyennes ? "BONUS" : COLONNE_BONUS_AFF_NOTE, 50, f.Bonus, TGenreColonneAffNote::Bonus, 0});
  // Assignment columns are named by a number alone, which NumeroColonneDevoir must compute for the
  // same list.
  for (std::size_t i = 0; i < f.Devoirs; ++i)
    c.push_back({std::to_string(NumeroColonneDevoir(i, f.MoyenneBrute, moyennes)), 40, true, TGenreColonneAffNote::Devoir,
                 int32_t(i)});
}

int32_t KorAffAffichageNoteFixesCommunes(const TFaitsColonnesAffNote& f) {
  // Each flag adds 0 or 1. The condition on assignments repeats the early return of
  // KorAffAffichageNoteAjouterColonnes; a column added there must be counted here as well. The
  // gross average counts even without assignments.
  return f.MoyenneBrute + (f.Devoirs != 0 ? f.Bonus + int32_t(f.SousServices) + f.Periodes[0] + f.Periodes[1] + f.Periodes[2] : 0);
}

}  // namespace

// Optional columns are always present and only their visibility changes, so code looking for a
// column must test Visible too.
std::vector<TColonneAffNote> ColonnesListeEleves(const TFaitsColonnesAffNote& f) {
  std::vector<TColonneAffNote> c = {
      {COLONNE_NOM_ELEVE_AFF_NOTE, 120, true, TGenreColonneAffNote::NomEleve, 0},
      {COLONNE_NOM_CLASSE_AFF_NOTE, 50, f.ColonneClasse, TGenreColonneAffNote::NomClasse, 0},
      {COLONNE_CLASSEMENT_AFF_NOTE, 50, f.Classement, TGenreColonneAffNote::Classement, 0},
      {COLONNE_NB_NOTES_AFF_NOTE, 50, f.NombreNotes, TGenreColonneAffNote::NombreNotes, 0},
      {COLONNE_MOY_NETTE_AFF_NOTE, 50, true, TGenreColonneAffNote::MoyenneNette, 0},
      {COLONNE_MOY_BRUTE_AFF_NOTE, 50, f.MoyenneBrute, TGenreColonneAffNote::MoyenneBrute, 0},
  };
  KorAffAffichageNoteAjouterColonnes(c, f, false);
  return c;
}

int32_t NombreColonnesFixesListeEleves(const TFaitsColonnesAffNote& f) {
  // The 2 stands for the name and net average, which are always visible. With the class column,
  // gross average, two sub-services, three periods and at least one assignment, the count is 2 + 1
  // + 1 + 2 + 3 = 9.
  return 2 + f.ColonneClasse + f.Classement + f.NombreNotes + KorAffAffichageNoteFixesCommunes(f);
}

std::vector<TColonneAffNote> ColonnesListeMoyennes(const TFaitsColonnesAffNote& f) {
  std::vector<TColonneAffNote> c = {
      {"MoyenneNette", 50, true, TGenreColonneAffNote::MoyenneNette, 0},
      {"MoyenneBrute", 50, f.MoyenneBrute, TGenreColonneAffNote::MoyenneBrute, 0},
  };
  KorAffAffichageNoteAjouterColonnes(c, f, true);
  return c;
}

// The 1 is the net average, the only own column of this list that is always visible.
int32_t NombreColonnesFixesListeMoyennes(const TFaitsColonnesAffNote& f) { return 1 + KorAffAffichageNoteFixesCommunes(f); }

int32_t NumeroColonneDevoir(std::size_t devoir, bool moyenneBrute, bool ligneMoyennes) {
  // The first assignment is 4 in the student list and 3 in the averages list; a gross average
  // column moves them to 5 and 4.
  return int32_t(devoir) + moyenneBrute + (ligneMoyennes ? 3 : 4);
}

// The saved column may be absent or hidden under the current settings; sorting then falls back to
// the student's name.
std::string ColonneTriAffNote(const std::vector<TColonneAffNote>& colonnes, const std::string& sauvee) {
  const auto it = std::find_if(colonnes.begin(), colonnes.end(),
                               [&](const TColonneAffNote& c) { return c.Visible && c.Nom == sauvee; });
  return it != colonnes.end() ? sauvee : COLONNE_NOM_ELEVE_AFF_NOTE;
}

std::string TitreColonneNomEleve(std::size_t eleves) {
  // Only exactly one student takes the singular; an empty list reads "0 élèves".
  if (eleves == 1) return TexteCleVersEcran("EcnAffNoteLEleve", "L'\xE9l\xE8ve");
  return std::to_string(eleves) + " " + TexteCleVersEcran("KorConstEleves", "\xE9l\xE8ves");
}

std::string TitreColonneNomClasse(std::size_t eleves) {
  return eleves == 1 ? TexteCleVersEcran("KorConstClasse", "Classe") : TexteCleVersEcran("KorConstClasses", "Classes");
}

// The class-average choice changes only the hint of the grade count, and the annual view only
// those of the two averages. Other columns give an empty key.
const char* CleBulleTitreAffNote(TGenreColonneAffNote genre, bool vueAnnuelle, bool supMoyenneClasse) {
  switch (genre) {
    case TGenreColonneAffNote::NombreNotes: return supMoyenneClasse ? "EcnAffNoteNbNotesSupMoyClasse" : "EcnAffNoteNbNotesSup";
    case TGenreColonneAffNote::MoyenneNette: return vueAnnuelle ? "EcnAffNoteHintMNette1" : "EcnAffNoteHintMNette";
    case TGenreColonneAffNote::MoyenneBrute: return vueAnnuelle ? "EcnAffNoteHintMBrute1" : "EcnAffNoteHintMBrute";
    default: return "";
  }
}

const char* ClePeriodeAffNote(int32_t periode, uint8_t modeNotation) {
  const bool trimestres = modeNotation == 1;
  switch (periode) {
    case 1: return trimestres ? "EcnAffNoteMoyT1" : "EcnAffNoteMoyS1";
    case 2: return trimestres ? "EcnAffNoteMoyT2" : "EcnAffNoteMoyS2";
    // Period 3 has a single key whatever the mode, and any other number ends here too.
    default: return "EcnAffNoteMoyT3";
  }
}

std::string TexteCoefficientBaremeDevoir(TNote coefficient, TNote bareme) {
  // The coefficient without fixed decimals: "2", "1,5", "0,25".
  std::string texte = CoefficientVersChaine(coefficient, false);
  const std::size_t virgule = texte.find_first_of(",.");
  // Zeros are removed only after a decimal separator; otherwise "10" would become "1". For "2,00"
  // the zeros go first, then the comma left at the end.
  if (virgule != std::string::npos) {
    while (!texte.empty() && texte.back() == '0') texte.pop_back();
    if (texte.size() == virgule + 1) texte.pop_back();
  }
  // The scale is added only when it differs from 20, rounded to a whole number with halves going
  // up: 12.50 gives 13 and 12.49 gives 12. A coefficient of 1.5 on a scale of 10 reads "1,5 -
  // /10".
  if (bareme != NOTE_VINGT)
    texte += " - /" + std::to_string(DonnerPartieEntiereNote(bareme) + (DonnerCentiemesNote(bareme) >= 50 ? 1 : 0));
  return texte;
}

namespace {

std::string KorAffAffichageNoteCouper(const std::string& texte, std::size_t n) {
  return texte.size() > n ? texte.substr(0, n) : texte;
}

}  // namespace

// The cases are tested in order: no service gives a prompt, an inactive service gives a notice
// with the period, and only then is a title built. The first two leave the average's label empty.
TTitreAffNote CalculerTitreAffNote(const TFaitsTitreAffNote& f) {
  TTitreAffNote t;
  if (!f.AvecService) {
    // By the side list's kind; each key with its built-in text (Windows-1252).
    static const char* const CLES[][2] = {{"", ""},
                                          {"EcnAffNoteSelectionnerMatiere", "S\xE9lectionnez une mati\xE8re"},
                                          {"EcnAffNoteSelectionnerProf", "S\xE9lectionnez un professeur"},
                                          {"EcnAffNoteSelectionnerClasse", "S\xE9lectionnez une classe"},
                                          {"EcnAffNoteSelectionnerGroupe", "S\xE9lectionnez un groupe"}};
    static const char* const SERVICE[2] = {"EcnAffNoteSelectionnerService", "S\xE9lectionnez un service"};
    // A selection in the side list asks for a service, whatever the list's kind. Otherwise the
    // kind, 0 to 4, picks the row; a larger kind uses row 0, whose empty key leaves the title
    // empty.
    const char* const* cle = f.SelectionAnnexe ? SERVICE : (f.GenreListeAnnexe <= 4 ? CLES[f.GenreListeAnnexe] : CLES[0]);
    if (*cle[0] != 0) t.Titre = TexteCleVersEcran(cle[0], cle[1]);
    return t;
  }
  if (f.ServiceInactif) {
    t.Titre = TexteCleVersEcran("EcnaffNotesServiceNotationInactif", "Notation inactive pour") + " " + f.LibellePeriode;
    return t;
  }
  const bool classe = !f.Classe.empty(), groupe = !f.Groupe.empty();
  // The wording shortens with the window's size class. Below 4, the class name with its " > " is
  // cut to 33 characters and the whole to 49, so a long class name still leaves 16 for the group.
  if (classe && groupe) {
    t.LibelleMoyenne = TexteCleVersEcran("EcnAffNoteMoyenneClasse", "Moyenne de la classe") + " ";
    if (f.ClasseTaille >= 5)
      t.Titre = TexteCleVersEcran("EcnAffNoteElevesDeLaClasse", "El\xE8ves de la classe") + " " + f.Classe + " " +
                TexteCleVersEcran("EcnAffNoteDansLeGroupe", "dans le groupe") + " " + f.Groupe;
    else if (f.ClasseTaille == 4)
      t.Titre = TexteCleVersEcran("EcnAffNoteElevesDeLa", "El\xE8ves de la") + " " + f.Classe + " " +
                TexteCleVersEcran("EcnAffNoteElevesDans", "dans") + " " + f.Groupe;
    else
      t.Titre = KorAffAffichageNoteCouper(KorAffAffichageNoteCouper(f.Classe + " > ", 33) + f.Groupe, 49);
  } else if (groupe) {
    t.LibelleMoyenne = TexteCleVersEcran("EcnAffNoteMoyenneGroupe", "Moyenne du groupe") + " ";
    t.Titre = (f.ClasseTaille < 4 ? TexteCleVersEcran("KorConstGroupe", "Groupe")
                                  : TexteCleVersEcran("EcnAffNoteTitreGroupe", "Notes du groupe")) +
              " " + f.Groupe;
  } else {
    // Also reached when both names are empty; the title then ends with the space.
    t.LibelleMoyenne = TexteCleVersEcran("EcnAffNoteMoyenneClasse", "Moyenne de la classe") + " ";
    t.Titre = (f.ClasseTaille < 4 ? TexteCleVersEcran("KorConstClasse", "Classe")
                                  : TexteCleVersEcran("EcnAffNoteTitreClasse", "Notes de la classe")) +
              " " + f.Classe;
  }
  if (f.ListeClasses) t.Titre += " (" + f.TexteService + ")";
  return t;
}

TMessageAffNote CalculerMessageAffNote(const TFaitsMessageAffNote& f) {
  TMessageAffNote m;
  if (!f.AvecService) return m;
  // The first match wins. Another teacher's service gives a message whether or not the form is
  // visible; the other two messages need it visible.
  if (f.ProfesseurAutre)
    m.Cle = f.FicheVisible ? "EcnAffNoteMauvaisProf1" : "EcnAffNoteMauvaisProf2";
  else if (!f.PeriodeSelectionnee && !f.VueAnnuelle && f.FicheVisible)
    m.Cle = "EcnAffNoteMauvaisePeriode";
  else if (f.ToutesPeriodesCloturees && f.FicheVisible)
    m.Cle = "EcnAffNoteServiceVerrouille";
  m.Visible = !m.Cle.empty();
  // Depends on the closed periods alone, so it can be false while no message is shown.
  m.Actif = !f.ToutesPeriodesCloturees;
  return m;
}

bool ToutesPeriodesClotureesAffNote(bool vueAnnuelle, uint32_t periodeSelectionnee,
                                    const std::vector<uint32_t>& periodesAnnee,
                                    const std::function<bool(uint32_t periode)>& cloturee) {
  // An annual view with no periods counts as closed, since all_of is true on an empty range.
  if (vueAnnuelle) return std::all_of(periodesAnnee.begin(), periodesAnnee.end(), cloturee);
  // No selected period also counts as closed, and cloturee is then not called with 0.
  return periodeSelectionnee == 0 || cloturee(periodeSelectionnee);
}

std::string CleMessageCreerDevoir(bool avecService, std::size_t devoirs, bool creationPermise) {
  return avecService && devoirs == 0 && creationPermise ? "EcnAffNoteMessageCreerDevoir" : "";
}

TDecisionSaisieAffNote DecisionSaisieNote(bool verrouille, bool periodeCloturee, TNote note) {
  // A locked assignment is reported before a closed period when both apply. With neither, an
  // undefined grade still gives false, but without a message.
  if (verrouille) return {"EcnAffNoteDevoirVerrouille", false};
  if (periodeCloturee) return {"EcnAffNotePeriodeCloturee", false};
  return {"", note != NOTE_NON_DEFINIE};
}

TDecisionSaisieAffNote DecisionSaisieBonus(bool periodeSelectionnee, bool periodeCloturee) {
  // The missing period is tested first, because the closed state only matters once a period is
  // selected.
  if (!periodeSelectionnee) return {"EcnAffNoteBonusNonModifiable", false};
  if (periodeCloturee) return {"EcnAffNoteBonusPeriodeCloturee", false};
  return {"", true};
}

TEcritureNote EcritureNote(bool noteExistante, TNote valeur) {
  // An empty value deletes an existing grade and does nothing when there is none, so no empty
  // grade is created.
  if (noteExistante) return valeur == NOTE_AUCUNE ? TEcritureNote::Supprimer : TEcritureNote::Modifier;
  return valeur == NOTE_AUCUNE ? TEcritureNote::Rien : TEcritureNote::Creer;
}

bool ClicOuvreMessageNoteImpossible(bool verrouille, TNote note, uint8_t motif) {
  // Only an undefined grade with reason 2 or 3 qualifies, and a locked assignment rules it out.
  return !verrouille && note == NOTE_NON_DEFINIE && (motif == 2 || motif == 3);
}

std::vector<int32_t> PeriodesDevoir(const bool (&dansPeriode)[3]) {
  std::vector<int32_t> periodes;
  // Flags are indexed from 0 and periods numbered from 1: true, false, true gives 1 and 3.
  for (int32_t p = 0; p < 3; ++p)
    if (dansPeriode[p]) periodes.push_back(p + 1);
  return periodes;
}

bool NoteEnGras(int32_t indice, int32_t indiceHaute, bool hautePonderee, int32_t indiceBasse, bool bassePonderee) {
  // An index of 0 or less is never bold, so a highest or lowest index left at 0 matches no grade.
  // Each of the two counts only when its own weighting flag is set.
  return indice > 0 && ((hautePonderee && indice == indiceHaute) || (bassePonderee && indice == indiceBasse));
}

}  // namespace korvale
