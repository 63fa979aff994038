// The material dialog and its maturity dialog, offscreen, in both decimal separators; the
// ranges the material, creep and shrinkage dialogs hold their values to.
#include "DialogosTeste.h"
#include "uFluencia.h"
#include "uFuncaoDiscreta.h"
#include "uGerentedeRetracao.h"
#include "uLibUnidades.h"
#include "uMateriais.h"
#include "uMaturidade.h"
#include "uUnidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>

namespace {

// Snapshot handed over on each confirmation: most values are read from a copy of the material,
// while the E model and the tables are read from the object the dialog passed.
struct TDisparado {
    double kx, ky, dens, ce, e, ea, eb, alfa, poisson, g, fcj28, fta, ftb, eConstValor;
    bool epd, maturidade, eConstante, eDaResistencia;
    int modelo;
    bool temFuncaoK, temFuncaoCe;
    double kxFuncao;
};

// Each test builds its dialogs with Cria, which also points the global dialog pointers at them;
// TearDown sets those pointers back to null before the fixture's unique_ptrs destroy the dialogs.
class DialogoMateriais : public ::testing::Test {
protected:
    void Cria(char separador) {
        // A second call replaces the separator and all three dialogs, which is what the loop over
        // both separators relies on.
        sep = std::make_unique<TSeparador>(separador);
        dlg = std::make_unique<TfrmMateriais>();
        mat = std::make_unique<TfrmMaturidade>();
        fd = std::make_unique<TfrmFuncaoDiscreta>();
        frmMateriais = dlg.get();
        frmMaturidade = mat.get();
        frmFuncaoDiscreta = fd.get();
        dlg->SetOnConfirmar([this](const TMaterial &m) {
            // disparos counts confirmations and ultimo keeps only the last one, so tests check the
            // count before reading ultimo.
            ++disparos;
            // The receiver works on a copy; read what it would copy.
            auto c = TMaterial::CreateCopia(m);
            ultimo =
                TDisparado{c->GetKx(),
                           c->GetKy(),
                           c->GetDensidade(),
                           c->GetCalorEspecifico(),
                           c->GetE(),
                           c->GetEa(),
                           c->GetEb(),
                           c->GetAlfa(),
                           c->GetPoisson(),
                           c->GetGravidade(),
                           c->GetFcj28(),
                           c->GetFTa(),
                           c->GetFTb(),
                           c->GetEConstanteValor(),
                           c->GetEPD(),
                           c->GetMaturidade(),
                           c->GetEConstante(),
                           c->GetEDaResistencia(),
                           m.ModeloE,
                           m.GetFuncaoCondutividade() != nullptr,
                           m.GetFuncaoCalorEspecifico() != nullptr,
                           m.GetFuncaoCondutividade() ? m.GetFuncaoCondutividade()->Valor(0) : 0.0};
        });
    }
    void TearDown() override {
        frmMateriais = nullptr;
        frmMaturidade = nullptr;
        frmFuncaoDiscreta = nullptr;
    }
    // OK answering the maturity question with `maturidade`.
    void AbreEConfirma(std::function<void(QDialog &)> passos, bool maturidade = false) {
        // The answer is queued before the dialog opens, because OK asks the maturity question
        // during the run.
        g.P.Respostas.push_back(maturidade);
        Abre(g.P, *dlg, std::move(passos));
    }

    // Scripted answers, recorded errors and questions, and queued modal steps shared by every test
    // in the fixture.
    TPerguntadorLigado g;
    std::unique_ptr<TSeparador> sep;
    std::unique_ptr<TfrmMateriais> dlg;
    std::unique_ptr<TfrmMaturidade> mat;
    std::unique_ptr<TfrmFuncaoDiscreta> fd;
    int disparos = 0;
    std::optional<TDisparado> ultimo;
};

} // namespace

TEST_F(DialogoMateriais, PadraoNasDuasConvencoesDeNumero) {
    // Every default must come out the same under both separators; each pass rebuilds the dialogs
    // with Cria and resets the count.
    for (char s : {',', '.'}) {
        SCOPED_TRACE(s);
        Cria(s);
        disparos = 0;
        AbreEConfirma(nullptr);
        ASSERT_EQ(disparos, 1);
        const TDisparado &m = *ultimo;
        EXPECT_DOUBLE_EQ(m.kx, 2);
        EXPECT_DOUBLE_EQ(m.ky, 2);
        EXPECT_DOUBLE_EQ(m.dens, 2400);
        EXPECT_DOUBLE_EQ(m.ce, 1000);
        EXPECT_DOUBLE_EQ(m.e, 20);
        EXPECT_DOUBLE_EQ(m.eConstValor, 20);
        EXPECT_DOUBLE_EQ(m.ea, 0.08609);
        EXPECT_DOUBLE_EQ(m.eb, 0.04225);
        EXPECT_DOUBLE_EQ(m.alfa, 1.25e-5);
        EXPECT_DOUBLE_EQ(m.poisson, 0.2);
        EXPECT_DOUBLE_EQ(m.g, 9.819);
        EXPECT_DOUBLE_EQ(m.fcj28, 20);
        EXPECT_DOUBLE_EQ(m.fta, 1.408);
        EXPECT_DOUBLE_EQ(m.ftb, 0.1931);
        EXPECT_TRUE(m.epd);
        EXPECT_FALSE(m.maturidade);
        EXPECT_FALSE(m.eConstante);
        EXPECT_FALSE(m.eDaResistencia);
        EXPECT_EQ(m.modelo, 0);
        // The last question asked is the maturity one, answered false, which is why maturidade is
        // false above.
        EXPECT_EQ(g.P.Perguntas.back(), "Deseja Considerar a Maturidade do Concreto?");
        // Closed, the dialog holds no material.
        EXPECT_EQ(dlg->GetMaterial(), nullptr);
        EXPECT_TRUE(g.P.Esgotado());
    }
}

TEST_F(DialogoMateriais, NumeroMalFormadoNaoDisparaEMantemAberto) {
    Cria(',');
    g.P.Respostas.push_back(false);
    Abre(
        g.P, *dlg,
        [&](QDialog &d) {
            // Under the comma separator "1.500" is malformed: OK leaves the dialog open with one
            // error quoting the text, and the valid 1500 typed next is what the final OK hands
            // over.
            Digita(d, "edDensidade", "1.500");
            Clica(d, "btnOk");
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(g.P.Erros.size(), 1);
            EXPECT_EQ(g.P.Erros[0], "'1.500' não é um número real válido");
            Digita(d, "edDensidade", "1500");
        },
        "btnOk");
    ASSERT_EQ(disparos, 1);
    EXPECT_DOUBLE_EQ(ultimo->dens, 1500);
}

TEST_F(DialogoMateriais, ResistenciaConstanteEModelosELeiDeE) {
    Cria(',');
    AbreEConfirma([](QDialog &d) {
        Clica(d, "rbftConstante");
        Clica(d, "rbMaturidade");
        Clica(d, "rbByfors");
        // Together these clicks hand over model 1, E from strength, no epd, and a constant ft
        // rewritten as the law a=0, b=0.2.
        Clica(d, "RadioButton5");
    });
    ASSERT_EQ(disparos, 1);
    EXPECT_DOUBLE_EQ(ultimo->fta, 0);
    EXPECT_DOUBLE_EQ(ultimo->ftb, 0.2);
    EXPECT_EQ(ultimo->modelo, 1);
    EXPECT_TRUE(ultimo->eDaResistencia);
    EXPECT_FALSE(ultimo->epd);
    // The edits keep the rewritten law, in the user's notation.
    EXPECT_EQ(Texto(*dlg, "edFTA"), "0");
    EXPECT_EQ(Texto(*dlg, "edFTb"), "0,2");
    // Showing again selects the JCI model and the age law.
    AbreEConfirma([](QDialog &d) {
        EXPECT_TRUE(Filho<QRadioButton>(d, "rbJCI")->isChecked());
        EXPECT_TRUE(Filho<QRadioButton>(d, "RadioButton2")->isChecked());
        Clica(d, "rbEConstante");
        Digita(d, "edConstante", "0");
        // A zero in the constant ft edit passes here, because ft follows the age law when OK is
        // pressed.
        Clica(d, "rbftIdade");
    });
    EXPECT_EQ(ultimo->modelo, 0);
    EXPECT_TRUE(ultimo->eConstante);
    // A zero constant ft is refused with the division error.
    AbreEConfirma([&](QDialog &d) {
        // Back on constant ft, that zero is refused, the dialog stays open, and cancel hands
        // nothing over, so the count stays at 2.
        Clica(d, "rbftConstante");
        Clica(d, "btnOk");
        EXPECT_TRUE(d.isVisible());
        Clica(d, "btnCancelar");
    });
    EXPECT_EQ(disparos, 2);
    ASSERT_FALSE(g.P.Erros.empty());
}

TEST_F(DialogoMateriais, MaturidadeAbreODialogoEGuardaFcj) {
    Cria('.');
    // Answering true to the maturity question leaves the maturity dialog shown after the material
    // dialog closes.
    AbreEConfirma([](QDialog &d) { Digita(d, "edFcj28", "25"); }, true);
    EXPECT_TRUE(ultimo->maturidade);
    EXPECT_DOUBLE_EQ(ultimo->fcj28, 25);
    EXPECT_TRUE(mat->isVisible());
    Digita(*mat, "edFcj28", "31.5");
    Clica(*mat, "btnOk");
    EXPECT_FALSE(mat->isVisible());
    // The fcj typed in the maturity dialog is kept by the material dialog, separate from the 25
    // typed in its own edit.
    EXPECT_DOUBLE_EQ(dlg->GetFcj28Maturidade(), 31.5);
}

TEST_F(DialogoMateriais, CondutividadeTabeladaSoComDoisPares) {
    Cria('.');
    // Two pairs confirmed: the material takes the table, the edits are disabled.
    g.P.Respostas.push_back(false);
    // Scripts run in queue order: this one on the material dialog, the next on the table dialog
    // that checking the box opens, which has closed by the time the checks after the click run.
    Roteiro(g.P, [](QDialog &d) {
        Clica(d, "chkCondutividade");
        EXPECT_TRUE(Filho<QCheckBox>(d, "chkCondutividade")->isChecked());
        EXPECT_FALSE(Filho<QLineEdit>(d, "edKx")->isEnabled());
    });
    Roteiro(g.P, [](QDialog &d) {
        for (auto [x, y] : {std::pair{"0", "1.5"}, std::pair{"10", "2.5"}}) {
            Digita(d, "edX", x);
            Digita(d, "edY", y);
            Clica(d, "btnAdicionar");
        }
    });
    Perguntador().ExecutaModal(*dlg);
    ASSERT_EQ(disparos, 1);
    EXPECT_TRUE(ultimo->temFuncaoK);
    // The table's value at x=0 is the first pair's y, 1.5.
    EXPECT_DOUBLE_EQ(ultimo->kxFuncao, 1.5);

    // One pair, or a cancelled table: nothing taken, the box clears and the edits come back.
    g.P.Respostas.push_back(false);
    Roteiro(g.P, [](QDialog &d) {
        Clica(d, "chkCondutividade");
        EXPECT_FALSE(Filho<QCheckBox>(d, "chkCondutividade")->isChecked());
        EXPECT_TRUE(Filho<QLineEdit>(d, "edKx")->isEnabled());
        Clica(d, "chkCeVariavel");
        EXPECT_FALSE(Filho<QCheckBox>(d, "chkCeVariavel")->isChecked());
    });
    Roteiro(g.P, [](QDialog &d) { Clica(d, "btnAdicionar"); });
    Roteiro(
        g.P,
        [](QDialog &d) {
            Clica(d, "btnAdicionar");
            Digita(d, "edX", "1");
            Clica(d, "btnAdicionar");
        },
        "btnCancelar");
    Perguntador().ExecutaModal(*dlg);
    ASSERT_EQ(disparos, 2);
    EXPECT_FALSE(ultimo->temFuncaoK);
    EXPECT_FALSE(ultimo->temFuncaoCe);
    // Every queued answer and script was consumed, so no step was skipped by a dialog that failed
    // to open.
    EXPECT_TRUE(g.P.Esgotado());
}

TEST_F(DialogoMateriais, CancelarRestauraOsCamposEOkOsGuarda) {
    Cria(',');
    Abre(
        g.P, *dlg,
        [](QDialog &d) {
            // Cancel puts back the fields as they were when shown, "2,0" and the unchecked
            // constant E, and hands nothing over.
            Digita(d, "edKx", "3,5");
            Clica(d, "rbEConstante");
        },
        "btnCancelar");
    EXPECT_EQ(disparos, 0);
    EXPECT_EQ(Texto(*dlg, "edKx"), "2,0");
    EXPECT_FALSE(Filho<QRadioButton>(*dlg, "rbEConstante")->isChecked());
    // OK keeps the typed "3,5", so the next opening shows it and confirms kx 3.5.
    AbreEConfirma([](QDialog &d) { Digita(d, "edKx", "3,5"); });
    AbreEConfirma([](QDialog &d) { EXPECT_EQ(Texto(d, "edKx"), "3,5"); });
    EXPECT_DOUBLE_EQ(ultimo->kx, 3.5);
}

TEST_F(DialogoMateriais, RotulosComAsUnidadesEscolhidas) {
    Cria('.');
    TfrmUnidades unidades;
    // The global pointer makes the material dialog's labels follow this units dialog; it is
    // cleared at the end before the local dialog is destroyed.
    frmUnidades = &unidades;
    // MPa for the modulus, kgf/cm² for stresses, chosen through the units dialog.
    Abre(g.P, unidades, [](QDialog &d) {
        auto escolhe = [&](const char *lista, const char *item) {
            auto *c = Filho<QComboBox>(d, lista);
            // Items are chosen by their shown text; a text missing from the list gives index -1
            // and clears the choice.
            c->setCurrentIndex(c->findText(QString::fromUtf8(item)));
        };
        escolhe("cbxForcaModulo", "MegaNewton");
        escolhe("cbxForcaTensao", "Kilograma força");
        escolhe("cbxCompTensao", "CENTÍMETRO");
    });
    AbreEConfirma([](QDialog &d) {
        EXPECT_EQ(Filho<QLabel>(d, "stxE")->text(), "[MN]/[m]²");
        EXPECT_EQ(Filho<QLabel>(d, "stxEa")->text(), "[dia]/[MN]/[m]²");
        EXPECT_EQ(Filho<QLabel>(d, "stxEb")->text(), "1/[MN]/[m]²");
        EXPECT_EQ(Filho<QLabel>(d, "stFTa")->text(), "[dia]/[kgf]/[cm]²");
        EXPECT_EQ(Filho<QLabel>(d, "stxfcj28")->text(), "[kgf]/[cm]²");
        // No conductivity unit was chosen, so its label keeps the default symbol.
        EXPECT_EQ(Filho<QLabel>(d, "stxKx")->text(),
                  QString::fromStdString(TUnidades().GetCondutividade().GetSimbolo()));
    });
    frmUnidades = nullptr;
}

TEST_F(DialogoMateriais, ValorForaDaFaixaRecusadoNoOkNomeandoOCampo) {
    Cria(',');
    TfrmEEfetivo ef;
    TfrmFuncaoBureauReclamation br;
    TfrmCoefFluenciaACI aci;
    TfrmRetracaoCEB ceb;
    TfrmRetracaoBazant bazant;
    int leis = 0;
    // Every law dialog counts into leis, so disparos + leis grows by exactly one for each accepted
    // OK, whichever dialog it is.
    ef.SetOnConfirmar([&](const TFluencia *) { ++leis; });
    br.SetOnConfirmar([&](const TFluencia *) { ++leis; });
    aci.SetOnConfirmar([&](const TFluencia *) { ++leis; });
    ceb.SetOnConfirmar([&](const TRetracao *) { ++leis; });
    bazant.SetOnConfirmar([&](const TRetracao *) { ++leis; });
    // Each row types a bad value, expects a refusal naming the field, then types the value just
    // inside the boundary and expects acceptance; for example, Poisson 0,5 and -1 are refused
    // while 0,4999 and -0,999 pass.
    struct TCaso {
        QDialog *dialogo;
        const char *clique; // a law chosen first, or none
        QLineEdit *edit;
        const char *ruim, *bom; // bom: the safe side of the boundary
        const char *campo;
    };
    auto ed = [&](const char *nome) { return Filho<QLineEdit>(*dlg, nome); };
    const TCaso casos[] = {
        {dlg.get(), nullptr, ed("edKx"), "0", "0,001", "Condutividade Térmica (Direção X)"},
        {dlg.get(), nullptr, ed("edDensidade"), "-2400", "0,001", "Densidade"},
        {dlg.get(), nullptr, ed("edCalorEspecifico"), "0", "0,001", "Calor Específico"},
        {dlg.get(), "rbEConstante", ed("edE"), "0", "0,001", "Módulo de Elasticidade (E)"},
        {dlg.get(), "rbEConstante", ed("edE"), "1000,1", "1000", "Módulo de Elasticidade (E)"},
        {dlg.get(), nullptr, ed("edEa"), "0", "0,0001", "a da lei E(t)"},
        {dlg.get(), nullptr, ed("edEb"), "-0,04", "0,001", "b da lei E(t)"},
        {dlg.get(), "rbMaturidade", ed("edFTA"), "-1", "0", "a da lei ft(t)"},
        {dlg.get(), "rbMaturidade", ed("edFTb"), "-0,1", "0", "b da lei ft(t)"},
        {dlg.get(), "rbftConstante", ed("edConstante"), "0", "0,001", "ft"},
        {dlg.get(), nullptr, ed("edAlfa"), "-12", "0", "Coef. de Dilatação Térmica"},
        {dlg.get(), nullptr, ed("edPoisson"), "0,5", "0,4999", "Coeficiente de Poisson"},
        {dlg.get(), nullptr, ed("edPoisson"), "-1", "-0,999", "Coeficiente de Poisson"},
        {dlg.get(), nullptr, ed("edGravidade"), "-9,8", "0", "Aceleração da Gravidade"},
        {dlg.get(), nullptr, ed("edFcj28"), "0", "0,1", "fcj aos 28 dias"},
        {&ef, nullptr, ef.edCoefFluencia, "-1", "0", "Coef. de Fluência Final"},
        {&ef, nullptr, ef.edTempo, "-24", "0", "Tempo"},
        {&br, nullptr, br.edA, "-1000000", "0", "A de F(t')"},
        {&br, nullptr, br.edB, "-1", "0", "B de F(t')"},
        {&aci, nullptr, aci.edRH, "150", "100", "Umidade Relativa Ambiente"},
        {&aci, nullptr, aci.edAbatimento, "-1000", "0", "Abatimento Tronco de Cone"},
        {&aci, nullptr, aci.edAGm, "101", "0", "Agm / Agt"},
        {&aci, nullptr, aci.edTeorAr, "-1", "100", "Teor de Ar Incorporado"},
        {&ceb, nullptr, ceb.edUmidade, "-1", "0", "Umidade relativa atmosférica"},
        {&ceb, nullptr, ceb.edh0, "100,1", "100", "Umidade relativa inicial dos poros"},
        {&ceb, nullptr, ceb.edfc28, "0", "0,1", "Resistência Média à Compressão aos 28 dias"},
        {&ceb, nullptr, ceb.edfc28, "122", "121,9", "Resistência Média à Compressão aos 28 dias"},
        {&bazant, nullptr, bazant.edh0, "75", "75,1", "Umidade relativa inicial dos poros"},
        {&bazant, nullptr, bazant.edEfinal, "-1", "0", "Retração final"},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + std::string(" ") + c.campo + " " +
                     c.ruim);
        // Only the material dialog asks the maturity question, so answers are queued for it alone,
        // one before each OK, the refused one included; Esgotado at the end shows both were used.
        const bool material = c.dialogo == dlg.get();
        const int antes = disparos + leis;
        QString antigo;
        Roteiro(g.P, [&](QDialog &d) {
            if (c.clique)
                Clica(d, c.clique);
            // The old text is put back after the accepted OK so that later rows on the same dialog
            // start from their original values.
            antigo = c.edit->text();
            c.edit->setText(QString::fromUtf8(c.ruim));
            if (material)
                g.P.Respostas.push_back(false);
            d.findChild<QPushButton *>("btnOk")->click();
            // Refused: open with what was typed, nothing handed over.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.ruim));
            EXPECT_EQ(disparos + leis, antes);
            ASSERT_EQ(g.P.Erros.size(), 1);
            // The message must start with the field's name and carry the range wording.
            EXPECT_TRUE(g.P.Erros[0].startsWith(QString::fromUtf8(c.campo)))
                << g.P.Erros[0].toStdString();
            EXPECT_TRUE(g.P.Erros[0].contains("fora da faixa: deve ser"));
            // Cleared so that the next row's single-error check counts only its own error.
            g.P.Erros.clear();
            c.edit->setText(QString::fromUtf8(c.bom));
            if (material)
                g.P.Respostas.push_back(false);
            d.findChild<QPushButton *>("btnOk")->click();
            EXPECT_FALSE(d.isVisible()) << g.P.Erros.join('|').toStdString();
            EXPECT_EQ(disparos + leis, antes + 1);
            c.edit->setText(antigo);
        });
        // Runs the queued script on this row's dialog, which may be the material dialog or one of
        // the law dialogs.
        Perguntador().ExecutaModal(*c.dialogo);
        g.P.Erros.clear();
    }
    EXPECT_TRUE(g.P.Esgotado());
}
