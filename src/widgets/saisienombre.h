#pragma once
// What a length box takes while typing: blanks, a sign, digits and one
// decimal separator (point or comma), then blanks; anything that could not
// become such a number is refused at once. Every start of an accepted text is
// accepted too, so no text is ever left halfway.
#include <QValidator>

class SaisieNombre : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& texte, int& position) const override;
};
