#pragma once
// The support window (`TFicheAssistanceEnvoiBase`): the user's entries for the mail to the
// support service (CourrierAssistance.h) over a mail object the caller owns. Validating checks
// the entries (`VerifierSaisie`) and keeps the window open on the first missing one with its
// message; a base file name is accepted only when empty or when the file exists.
// `InitialiserFicheAssistance` installs the window as the sequence's `CrochetFicheAssistance`.
// Texts of the mail object are Windows-1252, the controls' UTF-8. Main thread only.
#include <string>

#include "toolkit/ui/Forms.h"

namespace korvale {

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TMemo;
class TRadioButton;
class TCourrierAssistance;

class TFicheAssistanceEnvoiBase : public TForm {
 public:
  TFicheAssistanceEnvoiBase(TComponent* AOwner, TCourrierAssistance& courrier);

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void EditTelephoneExit(TComponent* Sender);
  void EditNomFichierExit(TComponent* Sender);
  void BtnParcourirClick(TComponent* Sender);
  void ChoixClick(TComponent* Sender);  // the two radio buttons and the check box

  // Shows every entry of the mail object.
  void Actualiser();
  // Copies the text fields and the description into the mail object.
  void LireSaisie();
  TCourrierAssistance& Courrier() { return courrier_; }

 private:
  // The name is empty or names a file; otherwise the message, and the field keeps the focus.
  bool AccepterNomFichier();

  TCourrierAssistance& courrier_;
  TEdit *etablissement_, *expediteur_, *telephone_, *contact_, *destinataire_, *fichier_;
  TRadioButton *direct_, *standard_;
  TCheckBox* avecBase_;
  TMemo* description_;
  TLabel* libelleExpediteur_;
};

// Shows the window modally over `courrier`; true when the user sends.
bool AfficherFicheAssistance(TCourrierAssistance& courrier);
// Registers the window's description and installs it as `CrochetFicheAssistance` (start-up of a
// program with windows).
void InitialiserFicheAssistance();

}  // namespace korvale
