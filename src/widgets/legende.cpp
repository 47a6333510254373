#include "widgets/legende.h"
#include <QFontMetrics>
#include <QMovie>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

bool Legende::simple() const {
  const Qt::TextFormat f = textFormat();
  const bool texte = f == Qt::PlainText || (f == Qt::AutoText && !Qt::mightBeRichText(text()));
  // A mnemonic is drawn only while the label has a buddy; without one the
  // label may still hold the state of an earlier buddy.
  const bool mnemonique = text().contains(u'&');
  return texte && !wordWrap() && frameWidth() == 0 && pixmap().isNull() && picture().isNull() && !movie() &&
         !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
         (!mnemonique || buddy());
}

Legende::Cle Legende::cle() const {
  Cle c;
  c.texte = text();
  c.police = font();
  const QFontMetrics fm = fontMetrics();
  c.dpi = fm.fontDpi();
  const int a = int(QStyle::visualAlignment(c.texte.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment()));
  c.horizontal = c.vertical = 2 * margin();
  if (const int m = indent(); m > 0) {
    if (a & (Qt::AlignLeft | Qt::AlignRight)) c.horizontal += m;
    if (a & (Qt::AlignTop | Qt::AlignBottom)) c.vertical += m;
  }
  // Centring is left out of the measure, as QLabel leaves it out: halving
  // would round the size.
  c.drapeaux = (a | Qt::TextExpandTabs) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
  if (buddy() && c.texte.contains(u'&')) {
    c.drapeaux |= Qt::TextShowMnemonic;
    QStyleOption o;
    o.initFrom(this);
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &o, this)) c.drapeaux |= Qt::TextHideMnemonic;
  }
  c.marges = contentsMargins();
  c.minimum = minimumSize();
  c.largeur = minimumWidth() > 0 ? minimumWidth() : 2000;
  return c;
}

QSize Legende::sizeHint() const {
  ensurePolished();
  if (!simple()) return QLabel::sizeHint();
  Cle c = cle();
  if (calculee && c == derniere) return taille;
  const int l = c.largeur - (c.horizontal + c.marges.left() + c.marges.right());
  const QRect r = fontMetrics().boundingRect(0, 0, l, 2000, c.drapeaux, c.texte);
  taille = (QSize(r.width() + c.horizontal, r.height() + c.vertical) +
            QSize(c.marges.left() + c.marges.right(), c.marges.top() + c.marges.bottom()))
               .expandedTo(c.minimum);
  derniere = std::move(c);
  calculee = true;
  return taille;
}

QSize Legende::minimumSizeHint() const {
  ensurePolished();
  // One line cannot be narrower or lower than it is long and high.
  return simple() ? sizeHint() : QLabel::minimumSizeHint();
}
