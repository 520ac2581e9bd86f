#include "screens/general/LigneCreationListe.h"

#include "screens/general/EcnParametreEtablissement.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

void PeindreTitreListe(TLumStringList* liste, const TRect& r, const std::string& texte) {
  TCanvas& c = liste->Canvas();
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  DessinerTexteCellule(c, r, 2, 2, texte, DT_CENTER | DT_SINGLELINE);
}

void PeindreLigneCreation(TLumStringList* liste, int32_t col, int32_t row, const TRect& r, const std::string& texte) {
  TCanvas& c = liste->Canvas();
  const TRect bande = EtendueCellules(*liste, col, row, r, 0, liste->ColCount() - 1, row, row);
  PeindreSurEtendue(c, r, bande, [&](const TRect& e) {
    c.Brush.Color = clWhite;
    c.FillRect(e);
    c.Font.Style = fsBold;
    c.Font.Color = clNavy;
    c.Font.SetSize(GrandePoliceEcrans ? 8 : 7);
    TRect t{e.Left + 20, e.Top, e.Right, e.Bottom};
    DessinerTexteDansRect(c, t, texte, DT_LEFT | DT_VCENTER);
  }, true);
}

}  // namespace korvale
