// The Qt glue every window relies on: the slot guard, user numbers in both locales, and the
// scripted modal run.
#include "Guarda.h"
#include "NumeroUsuario.h"
#include "PerguntadorRoteiro.h"
#include "Temporizador.h"
#include "uPlataforma.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <new>

// Protege returns false when the call throws and true otherwise. EAbortSilencioso records nothing,
// so five calls leave three errors: the conversion text, the caption passed as second argument in
// place of the EInOutError text, and a fixed message for bad_alloc.
TEST(Base, GuardaMostraOErroEContinua) {
    TPerguntadorLigado g;
    EXPECT_FALSE(Protege([] { throw EConvertError("'x' não é um número real válido"); }));
    EXPECT_FALSE(Protege([] { throw EAbortSilencioso{}; }));
    EXPECT_TRUE(Protege([] {}));
    EXPECT_FALSE(Protege([] { throw EInOutError("falhou"); }, "Erro ao abrir Malha"));
    EXPECT_FALSE(Protege([] { throw std::bad_alloc(); }));
    ASSERT_EQ(g.P.Erros.size(), 3);
    EXPECT_EQ(g.P.Erros[0], "'x' não é um número real válido");
    EXPECT_EQ(g.P.Erros[1], "Erro ao abrir Malha");
    EXPECT_EQ(g.P.Erros[2], "Memória insuficiente.");
}

TEST(Base, NumerosSeguemOSeparadorDoUsuario) {
    // The user's separator is saved and put back at the end so later tests see it unchanged.
    const char antes = DecimalSeparator();
    SetDecimalSeparator(',');
    EXPECT_DOUBLE_EQ(LeReal("0,5"), 0.5);
    // Under a comma separator a dot is not accepted, so "1.500" is refused instead of read as 1500
    // or 1.5.
    EXPECT_THROW(LeReal("1.500"), EConvertError);
    EXPECT_EQ(TextoReal(0.1), "0,1");
    EXPECT_EQ(TextoFixo(61.2375, 2), "61,24");
    SetDecimalSeparator('.');
    EXPECT_DOUBLE_EQ(LeReal(" 2.25 "), 2.25);
    EXPECT_THROW(LeReal("1,5"), EConvertError);
    double v = 7;
    // TentaLeReal reports a malformed number by returning false rather than throwing.
    EXPECT_FALSE(TentaLeReal("abc", v));
    EXPECT_EQ(LeInteiro("12"), 12);
    SetDecimalSeparator(antes);
}

TEST(Base, ModalRoteirizadoETemporizadorManual) {
    TPerguntadorLigado g;
    QDialog d;
    // The queued step receives the dialog while it is shown, and its return value becomes
    // ExecutaModal's result; Esgotado then confirms the queue was used up.
    g.P.Modais.push_back([](QDialog &dlg) {
        EXPECT_TRUE(dlg.isVisible());
        dlg.accept();
        return dlg.result();
    });
    EXPECT_EQ(g.P.ExecutaModal(d), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(g.P.Esgotado());

    // With real time off, Inicia only records the interval and the active state, so no tick ever
    // fires; real time is switched back on for other tests.
    TTemporizador::DefineTempoReal(false);
    int ticks = 0;
    TTemporizador t([&] { ++ticks; });
    t.Inicia(40);
    EXPECT_TRUE(t.Ativo());
    EXPECT_EQ(t.Intervalo(), 40);
    t.Para();
    EXPECT_FALSE(t.Ativo());
    EXPECT_EQ(ticks, 0);
    TTemporizador::DefineTempoReal(true);
}
