/*
 * Tests the layered thermal analysis, where a body is built in layers placed at given times and
 * each stage between placements is solved on its own mesh. TBloco builds a rectangular block of
 * layers, meshes each stage, gives its one zone a material and a heat source, and attaches a
 * TAnaliseCamadas with time steps and a Gauss solver. Each test runs Executa and watches it
 * through per-step and per-element callbacks, whose lambdas fill the test's vectors by reference.
 * It then checks the stage used on each step, the temperatures carried onto new meshes, the result
 * files in the fixture's folder, and the history read back from them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "fem/AnaliseCamadas.h"
#include "uEstadoInterface.h"
#include "uLibFEM.h"
#include "uLibraryMalhas.h"
#include "uPlataforma.h"

#include "support_analise.h"

namespace {

// Passes k as the first two arguments, with every other property fixed, so the blocks differ only
// in conduction.
std::unique_ptr<TMaterial> Material(double k) {
    return std::make_unique<TMaterial>(k, k, 2400.0, 0.24, 20.0, 0.08609, 0.04225, false, 1.25e-5,
                                       0.2, 9.819, TMaterial::kModeloJCI, false, 20.0, false, 1.408,
                                       0.1931, true, 0.0, true);
}

// Builds an integer vector with the given values appended in order.
TVetorInteiro Lista(std::initializer_list<int> l) {
    TVetorInteiro v;
    for (int i : l)
        v.Adiciona(i);
    return v;
}

// A block 0..L x 0..H (L = 2 unless given) built in layers of the given elevations, placed at the
// given times; one zone (not fixed unless asked) with a material of conductivity k and a constant
// heat rate q.
struct TBloco {
    // Members are destroyed in reverse order: analise, built on camadas, goes first, then camadas,
    // built over sub's mesh, then sub. This keeps each object alive while anything built on it
    // exists.
    std::unique_ptr<TDominio> sub;
    std::unique_ptr<TCamadas> camadas;
    std::unique_ptr<TAnaliseCamadas> analise;

    // Corners are numbered 1 to 4 counter-clockwise from the origin. Stage i takes divisoes[i-1],
    // set just before it is saved, and runs from inicios[i-1] to the next layer's start, or to tf
    // for the last layer. For example, elevations {1, 2}, starts {0, 2} and tf 4 give stage 1 over
    // [0, 2] and stage 2 over [2, 4]. divisoes and inicios need one entry per elevation.
    TBloco(std::vector<double> elevacoes, std::vector<double> inicios, double tf, double dt,
           double k, double q, std::vector<std::pair<int, int>> divisoes, bool fixo = false,
           double L = 2.0) {
        const double h = elevacoes.back();
        std::vector<TNo> nos{TNo(1, 0, 0), TNo(2, L, 0), TNo(3, L, h), TNo(4, 0, h)};
        sub = TDominio::CreateMalha(nos);
        sub->SetFixo(fixo);
        TVetor e;
        for (double v : elevacoes)
            e.Adiciona(v);
        camadas = std::make_unique<TCamadas>(*sub->GetMalha(), e);
        camadas->DefineCamadas({sub.get()});
        const int n = int(elevacoes.size());
        for (int i = 1; i <= n; ++i) {
            camadas->SetNx(divisoes[std::size_t(i - 1)].first);
            camadas->SetNy(divisoes[std::size_t(i - 1)].second);
            camadas->SalvaMalhaEtapa(i, TConfiguracaoMalha());
            camadas->GetEtapa(i)->SetInstanteInicial(inicios[std::size_t(i - 1)]);
            camadas->GetEtapa(i)->SetInstanteFinal(i < n ? inicios[std::size_t(i)] : tf);
        }
        // Only zone 1 gets a material and a source; each block built here has that one zone.
        TDominio *zona = camadas->GetSubDominio(1);
        zona->SetMaterial(Material(k));
        zona->SetFonte(std::make_unique<TForcaInterna>(q));
        analise = std::make_unique<TAnaliseCamadas>(camadas.get());
        // Time runs in steps of dt from 0 to tf; every test here passes 2/3 as the last argument.
        analise->SetTempo(std::make_unique<TTempo>(0.0, tf, dt, 2.0 / 3.0));
        analise->SetSolver(std::make_unique<TGauss>());
    }
};

class AnaliseCamadas : public TesteComPasta {
protected:
    // Reads every line of a file in the fixture's folder, copying each view into an owned string
    // before the next read.
    std::vector<std::string> Linhas(const std::string &nome) {
        TLeitorTexto l(pasta_ / nome);
        std::vector<std::string> r;
        std::string_view s;
        while (l.LeLinha(s))
            r.emplace_back(s);
        return r;
    }
};

} // namespace

TEST_F(AnaliseCamadas, UniformBlockKeepsItsTemperatureAcrossTheStageChange) {
    // Uses k = 2, no source, and both layers placed at 20, so nothing may change. Of the four unit
    // steps, the one ending at 2.0 still runs on stage 1, so the stages are 1, 1, 2, 2 with one
    // change time.
    TBloco b({1.0, 2.0}, {0.0, 2.0}, 4.0, 1.0, 2.0, 0.0, {{2, 2}, {3, 3}});
    b.analise->SetTemperaturaCamada(1, 20.0);
    b.analise->SetTemperaturaCamada(2, 20.0);
    std::vector<int> etapas;
    b.analise->SetOnPasso([&](TTempo &) { etapas.push_back(b.analise->GetEtapaAtual()); });
    b.analise->Executa();
    EXPECT_EQ(etapas, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(b.analise->GetNumPassos(), 4);
    ASSERT_EQ(b.analise->GetTemposMudancas().size(), 1u);
    const TMalha &m = *b.camadas->GetEtapa(2)->GetMalha();
    ASSERT_EQ(b.analise->GetNumNos(), m.GetNumNos());
    const TVetor &t = *b.analise->GetTemperaturas();
    for (int i = 1; i <= t.GetTamanho(); ++i)
        EXPECT_NEAR(t[i], 20.0, 1e-9) << i;
    // Each step file Passo1.res to Passo4.res holds one line per node, written with four decimals.
    for (int s = 1; s <= 4; ++s)
        for (const auto &l : Linhas("Passo" + std::to_string(s) + ".res"))
            EXPECT_EQ(l, " 20.0000");
    // Both stages' element files, one line per element.
    const auto e1 = Linhas("ElementosEtapa1.res");
    const auto e2 = Linhas("ElementosEtapa2.res");
    EXPECT_GT(e1.size(), 0u);
    EXPECT_EQ(e2.size(), std::size_t(m.GetNumElementos()));
    // Stage 1's mesh was emptied at the change; stage 2's is the current one.
    EXPECT_EQ(b.camadas->GetEtapa(1)->GetMalha()->GetNumNos(), 0);

    // Queries.
    EXPECT_EQ(b.analise->EtapaDoTempo(1.0), 1);
    EXPECT_EQ(b.analise->EtapaDoTempo(2.0), 1);
    EXPECT_EQ(b.analise->EtapaDoTempo(2.5), 2);
    EXPECT_EQ(b.analise->EtapaDoTempo(4.0), 2);
    EXPECT_EQ(b.analise->EtapaDoTempo(9.0), 1);
    // The placement time is 0 for a point in the lower layer and 2 for one in the upper layer.
    EXPECT_EQ(b.analise->InstanteColocacaoNoPonto(1.0, 0.5), 0.0);
    EXPECT_EQ(b.analise->InstanteColocacaoNoPonto(1.0, 1.5), 2.0);
    TVetor tempos, valores;
    // The lower point has all four steps at times 1 to 4. Querying the history leaves the current
    // stage at 2. The upper point has only steps 3 and 4.
    b.analise->HistoricoNoPonto(tempos, valores, 1.0, 0.5);
    ASSERT_EQ(tempos.GetTamanho(), 4);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(tempos[s], double(s));
        EXPECT_NEAR(valores[s], 20.0, 1e-12);
    }
    EXPECT_EQ(b.analise->GetEtapaAtual(), 2);
    b.analise->HistoricoNoPonto(tempos, valores, 1.0, 1.5); // the upper layer: stage 2 only
    EXPECT_EQ(tempos.GetTamanho(), 2);
    EXPECT_EQ(tempos[1], 3.0);
}

TEST_F(AnaliseCamadas, LinearFieldCarriedOntoAFinerMesh) {
    // No conduction: every step keeps the field it starts from. The width has more decimals
    // than the element file keeps, so the right side's new nodes lie just outside the old
    // elements as read back; they still carry the old field.
    TBloco b({1.0, 2.0}, {0.0, 2.0}, 3.0, 1.0, 0.0, 0.0, {{2, 2}, {7, 5}}, false, 2.000004);
    // Only stage-1 nodes are prescribed, to the linear field 10 + 2x + 3y; the upper layer starts
    // at 50. With zero conduction and a linear field, carrying values onto the finer mesh is exact
    // up to the file's five decimals. At (2.000004, 1), for example, the field is 17.000008.
    b.analise->SetTemperaturaCamada(2, 50.0);
    const TMalha &m1 = *b.camadas->GetEtapa(1)->GetMalha();
    auto campo = [](double x, double y) { return 10.0 + 2.0 * x + 3.0 * y; };
    for (int i = 1; i <= m1.GetNumNos(); ++i)
        b.analise->AdicionaPrescricoes(Lista({i}), 1, campo(m1.GetNo(i)->X, m1.GetNo(i)->Y), 0.0,
                                       2.0);
    const int nos2 = b.camadas->GetEtapa(2)->GetMalha()->GetNumNos();
    // Stage 2 must have more than four times stage 1's nodes, so most of its nodes are new points
    // that need interpolated values.
    ASSERT_GT(nos2, 4 * m1.GetNumNos());
    b.analise->Executa();
    ASSERT_EQ(b.analise->GetEtapaAtual(), 2);
    const TMalha &m2 = *b.camadas->GetEtapa(2)->GetMalha();
    const TVetor &t = *b.analise->GetTemperaturas();
    // Nodes at or below y = 1 (with a 1e-9 margin) belong to the old layer and must carry the
    // field within 3e-5. Nodes above it belong to the new layer and must be exactly 50. direita
    // counts nodes exactly on the right side, which lie just outside the old elements as read
    // back.
    int antigos = 0, novos = 0, direita = 0;
    for (int i = 1; i <= m2.GetNumNos(); ++i) {
        const double x = m2.GetNo(i)->X, y = m2.GetNo(i)->Y;
        if (y <= 1.0 + 1e-9) {
            EXPECT_NEAR(t[i], campo(x, y), 3e-5) << x << " " << y;
            ++antigos;
            direita += x == 2.000004;
        } else {
            EXPECT_NEAR(t[i], 50.0, 1e-9) << x << " " << y;
            ++novos;
        }
    }
    EXPECT_GT(antigos, 20);
    EXPECT_GT(novos, 20);
    EXPECT_GT(direita, 3);
}

TEST_F(AnaliseCamadas, HeatedBlockPlacesTheNewLayerAtItsTemperature) {
    // q = 50 heats the block during stage 1. Stage-1 node positions and element node numbers are
    // copied before the run, because the stage change empties stage 1's mesh.
    TBloco b({1.0, 2.0}, {0.0, 2.0}, 4.0, 1.0, 2.0, 50.0, {{3, 3}, {3, 3}});
    b.analise->SetTemperaturaCamada(1, 20.0);
    b.analise->SetTemperaturaCamada(2, 30.0);
    const TMalha &m1 = *b.camadas->GetEtapa(1)->GetMalha();
    std::vector<std::array<double, 2>> pos1;
    for (int i = 1; i <= m1.GetNumNos(); ++i)
        pos1.push_back({m1.GetNo(i)->X, m1.GetNo(i)->Y});
    std::vector<std::array<int, 3>> elem1;
    for (int e = 1; e <= m1.GetNumElementos(); ++e)
        elem1.push_back({m1.GetElemento(e)->GetNo(1)->Numero, m1.GetElemento(e)->GetNo(2)->Numero,
                         m1.GetElemento(e)->GetNo(3)->Numero});
    TVetor fimEtapa1, inicioEtapa2;
    std::vector<double> noOrigem; // the value at (0, 0) after every step
    // After the step ending at 2.0, the last step of stage 1, the whole field is copied. Each step
    // also records the value at the origin on that step's mesh.
    b.analise->SetOnPasso([&](TTempo &t) {
        if (t.GetTempoAtual() == 2.0)
            fimEtapa1 = *b.analise->GetTemperaturas();
        const TMalha &m = *b.camadas->GetEtapa(b.analise->GetEtapaAtual())->GetMalha();
        for (int i = 1; i <= m.GetNumNos(); ++i)
            if (m.GetNo(i)->X == 0.0 && m.GetNo(i)->Y == 0.0)
                noOrigem.push_back((*b.analise->GetTemperaturas())[i]);
    });
    // The field seen at element 1 during the step ending at 3.0 is copied as the field stage 2
    // starts from.
    b.analise->SetOnElemento([&](int e) {
        if (e == 1 && b.analise->GetTempo()->GetTempoAtual() == 3.0)
            inicioEtapa2 = *b.analise->GetTemperaturas();
    });
    b.analise->Executa();
    ASSERT_EQ(fimEtapa1.GetTamanho(), int(pos1.size()));
    const TMalha &m2 = *b.camadas->GetEtapa(2)->GetMalha();
    ASSERT_EQ(inicioEtapa2.GetTamanho(), m2.GetNumNos());
    // Upper nodes must start at exactly 30 and lower nodes above 20. A node at a stage-1 position
    // must match that node within half a unit of the fifth decimal, 5e-6, plus slack.
    for (int i = 1; i <= m2.GetNumNos(); ++i) {
        const double x = m2.GetNo(i)->X, y = m2.GetNo(i)->Y;
        if (y > 1.0 + 1e-9) {
            EXPECT_EQ(inicioEtapa2[i], 30.0) << x << " " << y;
        } else {
            EXPECT_GT(inicioEtapa2[i], 20.0); // heated during stage 1
            // A node where stage 1 had one carries that node's value (five decimals).
            for (std::size_t k = 0; k < pos1.size(); ++k) {
                if (pos1[k][0] == x && pos1[k][1] == y) {
                    EXPECT_NEAR(inicioEtapa2[i], fimEtapa1[int(k) + 1], 5.000001e-6);
                }
            }
        }
    }
    // Stage 1's element file: per element three nodes of value, x, y in "%10.5f", two blanks
    // after each node.
    const auto linhas = Linhas("ElementosEtapa1.res");
    ASSERT_EQ(linhas.size(), elem1.size());
    // Each line holds three nodes of three 10-character fields followed by two blanks, so it is 3
    // × 32 = 96 characters. The values are built from the stage-1 end field and the copied
    // positions.
    for (std::size_t e = 0; e < linhas.size(); ++e) {
        std::string esperado;
        for (int k = 0; k < 3; ++k) {
            const int no = elem1[e][std::size_t(k)];
            AppendFixo(esperado, fimEtapa1[no], 10, 5);
            AppendFixo(esperado, pos1[std::size_t(no - 1)][0], 10, 5);
            AppendFixo(esperado, pos1[std::size_t(no - 1)][1], 10, 5);
            esperado += "  ";
        }
        EXPECT_EQ(linhas[e], esperado);
        EXPECT_EQ(linhas[e].size(), 96u);
    }
    // The last stage's element file is written after the last step.
    EXPECT_EQ(Linhas("ElementosEtapa2.res").size(), std::size_t(m2.GetNumElementos()));

    // The history at a node of both meshes follows the step files (four decimals).
    ASSERT_EQ(noOrigem.size(), 4u);
    TVetor tempos, valores;
    b.analise->HistoricoNoPonto(tempos, valores, 0.0, 0.0);
    ASSERT_EQ(valores.GetTamanho(), 4);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(tempos[s], double(s));
        EXPECT_NEAR(valores[s], noOrigem[std::size_t(s - 1)], 0.5e-4 + 1e-12);
    }
    EXPECT_GT(valores[4], valores[1]);

    // A second run starts again from stage 1 (read back from its file) and repeats the first.
    const TVetor primeira = *b.analise->GetTemperaturas();
    // Clears both callbacks; a second run must then give every temperature bit for bit equal to
    // the first.
    b.analise->SetOnPasso(nullptr);
    b.analise->SetOnElemento(nullptr);
    b.analise->Executa();
    const TVetor &segunda = *b.analise->GetTemperaturas();
    ASSERT_EQ(segunda.GetTamanho(), primeira.GetTamanho());
    for (int i = 1; i <= segunda.GetTamanho(); ++i)
        EXPECT_EQ(segunda[i], primeira[i]) << i;
}

TEST_F(AnaliseCamadas, EveryDueStageChangeHappensWithinItsStep) {
    // Step 2 passes the ends of stages 1 and 2: it is computed on stage 3.
    TBloco b({1.0, 2.0, 3.0}, {0.0, 1.0, 1.5}, 4.0, 1.0, 2.0, 0.0, {{2, 2}, {3, 2}, {2, 4}});
    std::vector<int> nosEtapa;
    for (int k = 1; k <= 3; ++k)
        nosEtapa.push_back(b.camadas->GetEtapa(k)->GetMalha()->GetNumNos());
    ASSERT_NE(nosEtapa[1], nosEtapa[2]);
    const TDominio *primeira = b.camadas->GetEtapa(1);
    std::vector<int> etapas, nos;
    b.analise->SetOnPasso([&](TTempo &) {
        etapas.push_back(b.analise->GetEtapaAtual());
        nos.push_back(b.analise->GetNumNos());
        // Only the current stage holds a mesh during the run.
        for (int k = 1; k <= 3; ++k)
            if (k != b.analise->GetEtapaAtual()) {
                EXPECT_EQ(b.camadas->GetEtapa(k)->GetMalha()->GetNumNos(), 0) << k;
            }
    });
    b.analise->Executa();
    EXPECT_EQ(etapas, (std::vector<int>{1, 3, 3, 3}));
    EXPECT_EQ(nos, (std::vector<int>{nosEtapa[0], nosEtapa[2], nosEtapa[2], nosEtapa[2]}));
    // After the run, the analysis domain is stage 3, stage 1 is left without elements, and stage
    // 3's element count equals its mesh's.
    EXPECT_EQ(b.analise->GetDominio(), b.camadas->GetEtapa(3));
    EXPECT_EQ(primeira->GetNumElementos(), 0);
    EXPECT_EQ(b.camadas->GetEtapa(3)->GetNumElementos(),
              b.camadas->GetEtapa(3)->GetMalha()->GetNumElementos());
}

TEST_F(AnaliseCamadas, PlacementOnAStepEndThatRoundsBelowItWaitsForTheNextStep) {
    // Steps of 0.1 over 0.9: the end of step 3 rounds above 0.3, where layer 2 is placed.
    TBloco b({1.0, 2.0}, {0.0, 0.3}, 0.9, 0.1, 2.0, 0.0, {{2, 2}, {2, 2}});
    const TTempo &t = *b.analise->GetTempo();
    ASSERT_GT(t.TempoDoPasso(3), 0.3);
    std::vector<int> etapas;
    b.analise->SetOnPasso([&](TTempo &) { etapas.push_back(b.analise->GetEtapaAtual()); });
    b.analise->Executa();
    EXPECT_EQ(etapas, (std::vector<int>{1, 1, 1, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(b.analise->EtapaDoTempo(t.TempoDoPasso(3)), 1);
    EXPECT_EQ(b.analise->EtapaDoTempo(t.TempoDoPasso(4)), 2);
    TVetor tempos, valores;
    // The upper point has history only for steps 4 to 9, so 6 values, starting at step 4's time.
    b.analise->HistoricoNoPonto(tempos, valores, 1.0, 1.5);
    ASSERT_EQ(tempos.GetTamanho(), 6);
    EXPECT_EQ(tempos[1], t.TempoDoPasso(4));
}

TEST_F(AnaliseCamadas, OneStageBehavesAsThePlainAnalysis) {
    // A single stage must give exactly the same temperatures as a plain TAnalise run on the same
    // mesh. Both get the same material, source, convection edges, 18 on every node, time steps and
    // solver.
    TBloco b({2.0}, {0.0}, 5.0, 0.5, 1.5, 80.0, {{4, 3}});
    b.analise->SetTemperaturaCamada(1, 18.0);
    auto conv = std::make_unique<TForcaExterna>();
    conv->SetTipo(TForcaExterna::kConstante);
    conv->SetTemperaturaAmbiente(25.0);
    conv->SetCoefConveccao(10.0);
    b.camadas->AdicionaForcaExternaEtapas(*conv, false, 1.0, 1.0, 1.0, 3.0); // the top edge
    ASSERT_EQ(b.camadas->GetEtapa(1)->GetForcaExterna(1)->GetArestas().GetTamanho(), 1);
    b.analise->Executa();
    const TVetor camadas = *b.analise->GetTemperaturas();

    TMalha *m = b.camadas->GetEtapa(1)->GetMalha();
    TAnalise simples(m);
    simples.GetDominio()->SetMaterial(Material(1.5));
    simples.GetDominio()->SetFonte(std::make_unique<TForcaInterna>(80.0));
    simples.GetDominio()->AdicionaForcaExternaArestas(
        *conv, b.camadas->GetEtapa(1)->GetForcaExterna(1)->GetArestas());
    TVetorInteiro todos(m->GetNumNos());
    for (int i = 1; i <= m->GetNumNos(); ++i)
        todos[i] = i;
    simples.AplicaTemperaturaInicial(todos, 18.0);
    simples.SetTempo(std::make_unique<TTempo>(0.0, 5.0, 0.5, 2.0 / 3.0));
    simples.SetSolver(std::make_unique<TGauss>());
    simples.Executa();
    const TVetor &t = *simples.GetTemperaturas();
    ASSERT_EQ(t.GetTamanho(), camadas.GetTamanho());
    for (int i = 1; i <= t.GetTamanho(); ++i)
        EXPECT_EQ(t[i], camadas[i]) << i;
    // The first node must have heated above 18, so the equality is not two untouched fields; the
    // element file is still written for the single stage.
    EXPECT_GT(t[1], 18.0);
    EXPECT_TRUE(std::filesystem::exists(pasta_ / "ElementosEtapa1.res"));
}

TEST_F(AnaliseCamadas, AFailingConvectionFormulaNamesItsStage) {
    // The ambient-temperature formula "20+T" cannot be evaluated. The run must throw, and the
    // message must name the formula, load 1 and stage 2; if Executa returns instead, the test
    // fails.
    TBloco b({1.0, 2.0}, {0.0, 2.0}, 4.0, 1.0, 2.0, 0.0, {{2, 2}, {2, 2}});
    TForcaExterna conv; // formula kind
    conv.SetCoefConveccao(10.0);
    conv.SetFormula(std::make_unique<TRPN>("20+T"));
    b.camadas->AdicionaForcaExternaEtapas(conv, false, 1.0, 1.5, 1.0, 3.0); // stage 2's top
    try {
        b.analise->Executa();
        ADD_FAILURE() << "the run ended";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.what(), "A fórmula \"20+T\" da temperatura ambiente da carga de convecção "
                               "1 da etapa 2 não pôde ser calculada: '20+T' não é um número real "
                               "válido");
    }
}

TEST_F(AnaliseCamadas, FixedZonesAndMissingStageFiles) {
    TBloco b({1.0, 2.0}, {0.0, 2.0}, 4.0, 1.0, 2.0, 0.0, {{2, 2}, {2, 2}}, true);
    // For a fixed zone, the setter returns the zone and stores 33 in it, and every node ends at
    // 33.
    EXPECT_EQ(b.analise->SetTemperaturaInicialSubDominio(1, 33.0), b.camadas->GetSubDominio(1));
    EXPECT_EQ(b.camadas->GetSubDominio(1)->TemperaturaInicial, 33.0);
    b.analise->Executa();
    // A fixed zone starts at its own initial temperature in every stage.
    const TVetor &t = *b.analise->GetTemperaturas();
    for (int i = 1; i <= t.GetTamanho(); ++i)
        EXPECT_NEAR(t[i], 33.0, 1e-9);

    TBloco c({1.0, 2.0}, {0.0, 2.0}, 4.0, 1.0, 2.0, 0.0, {{2, 2}, {2, 2}});
    // For a zone that is not fixed, the same setter leaves the initial temperature at 0.
    c.analise->SetTemperaturaInicialSubDominio(1, 44.0); // not fixed: unchanged
    EXPECT_EQ(c.camadas->GetSubDominio(1)->TemperaturaInicial, 0.0);
    // A stage file gone (a cleaner of temporary files) is made again from the model.
    std::filesystem::remove(pasta_ / "MalhaEtapa2.res");
    c.analise->Executa();
    EXPECT_TRUE(std::filesystem::exists(pasta_ / "MalhaEtapa2.res"));
}

TEST_F(AnaliseCamadas, HistoryAfterAStepPastTwoStageEndsReadsTheStageTheRunUsed) {
    // Step 2 passes the ends of stages 1 and 2: the history reads each step file with the mesh
    // the run computed it on.
    TBloco b({1.0, 2.0, 3.0}, {0.0, 1.0, 1.5}, 4.0, 1.0, 2.0, 40.0, {{2, 2}, {3, 3}, {4, 5}});
    b.analise->SetTemperaturaCamada(1, 10.0);
    b.analise->SetTemperaturaCamada(2, 20.0);
    b.analise->SetTemperaturaCamada(3, 30.0);
    std::vector<double> esperado; // the value at (1, 0.5) on the mesh of every step
    b.analise->SetOnPasso([&](TTempo &) {
        TDominio *d = b.analise->GetDominio();
        for (int e = 1; e <= d->GetNumElementos(); ++e) {
            TElementoTriangular *el = d->GetElemento(e);
            if (!el->ContemPonto(1.0, 0.5))
                continue;
            double v[3];
            for (int i = 1; i <= 3; ++i)
                v[i - 1] = (*b.analise->GetTemperaturas())[el->GetNo(i)->Numero];
            esperado.push_back(el->Interpola(v, 1.0, 0.5));
            break;
        }
    });
    b.analise->Executa();
    ASSERT_EQ(esperado.size(), 4u);
    TVetor tempos, valores;
    b.analise->HistoricoNoPonto(tempos, valores, 1.0, 0.5);
    ASSERT_EQ(valores.GetTamanho(), 4);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(tempos[s], double(s));
        EXPECT_NEAR(valores[s], esperado[std::size_t(s - 1)], 0.5e-4 + 1e-9) << s;
    }
}

TEST_F(AnaliseCamadas, ElementArraysKeptBetweenStepsEqualFreshOnesOnEveryStage) {
    // Two stages of different meshes, a source that grows with age from each layer's placement
    // and a conductivity changed halfway through.
    TBloco b({1.0, 2.0}, {0.0, 24.0}, 60.0, 6.0, 2.0, 0.0, {{4, 2}, {6, 3}});
    TDominio *zona = b.camadas->GetSubDominio(1);
    zona->SetFonte(TForcaInterna::CreateModelo(4.0, 0.45, 85, 250, 0));
    // TEspiaTheta hands ver each element's K, C and F as assembled. These are recomputed from
    // scratch and compared bit for bit. A failing ASSERT returns only from the lambda, and the
    // count is kept per stage number.
    TEspiaTheta<TAnaliseCamadas> a(b.camadas.get());
    a.SetTempo(std::make_unique<TTempo>(0.0, 60.0, 6.0, 2.0 / 3.0));
    a.SetSolver(std::make_unique<TGauss>());
    std::vector<int> elementosPorEtapa(3, 0);
    a.ver = [&](int e, const TMatrizElemento &K, const TMatrizElemento &C,
                const TVetorElemento &F) {
        TMatrizElemento K2(3), C2(3);
        TVetorElemento F2(3), T2(3);
        a.GetElemento(e, 0)->MatrizesTermicas(*a.FonteDoElemento(e), *a.GetTempo(),
                                              *a.MaterialDoElemento(e), K2, C2, F2, T2);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_EQ(F[i], F2[i]) << "element " << e << " at " << a.GetTempo()->GetTempoAtual();
            for (int j = 1; j <= 3; ++j) {
                ASSERT_EQ(K(i, j), K2(i, j));
                ASSERT_EQ(C(i, j), C2(i, j));
            }
        }
        ++elementosPorEtapa[std::size_t(a.GetEtapaAtual())];
    };
    // At the step ending at 36, inside stage 2 (which starts at 24), Kx is set to 3.1, so later
    // arrays must follow the changed material.
    a.SetOnPasso([&](TTempo &t) {
        if (t.GetTempoAtual() == 36.0)
            zona->GetMaterial()->SetKx(3.1);
    });
    a.Executa();
    EXPECT_GT(elementosPorEtapa[1], 0);
    EXPECT_GT(elementosPorEtapa[2], 0);
}

TEST_F(AnaliseCamadas, EveryLayerHeatsFromItsOwnPlacement) {
    auto fonte = [] { return TForcaInterna::CreateModelo(4.0, 0.45, 0.085, 250, 0); };
    // Temperature at (x, y) after every step on the mesh of that step; layer k is probed at
    // mid-height, (L / 2, k - 1/2).
    auto sonda = [](TAnaliseCamadas &a, int camadas, double L,
                    std::vector<std::vector<double>> &v) {
        v.assign(std::size_t(camadas), {});
        a.SetOnPasso([&a, &v, camadas, L](TTempo &) {
            TDominio *d = a.GetDominio();
            for (int k = 1; k <= camadas; ++k)
                for (int e = 1; e <= d->GetNumElementos(); ++e) {
                    TElementoTriangular *el = d->GetElemento(e);
                    if (!el->ContemPonto(L / 2, k - 0.5))
                        continue;
                    double t[3];
                    for (int i = 1; i <= 3; ++i)
                        t[i - 1] = (*a.GetTemperaturas())[el->GetNo(i)->Numero];
                    v[std::size_t(k - 1)].push_back(el->Interpola(t, L / 2, k - 0.5));
                    break;
                }
        });
    };

    // No conduction, no convection: every layer follows the adiabatic rise from its placement
    // (the rise of one block placed whole at 0 with the same source).
    const double tf = 96.0, dt = 2.0;
    // The reference block is one layer with conductivity 1e-9, so it barely conducts and the probe
    // follows the source's rise with age; that rise must pass 30.
    TBloco ref({1.0}, {0.0}, tf, dt, 1e-9, 0.0, {{2, 16}});
    ref.camadas->GetSubDominio(1)->SetFonte(fonte());
    std::vector<std::vector<double>> subida;
    sonda(*ref.analise, 1, 2.0, subida);
    ref.analise->Executa();
    ASSERT_GT(subida[0].back(), 30.0);

    const std::vector<double> inicios{0.0, 24.0, 48.0}, colocacao{10.0, 20.0, 30.0};
    TBloco b({1.0, 2.0, 3.0}, inicios, tf, dt, 1e-9, 0.0, {{2, 16}, {2, 32}, {2, 48}});
    b.camadas->GetSubDominio(1)->SetFonte(fonte());
    for (int k = 1; k <= 3; ++k)
        b.analise->SetTemperaturaCamada(k, colocacao[std::size_t(k - 1)]);
    std::vector<std::vector<double>> camada;
    sonda(*b.analise, 3, 2.0, camada);
    b.analise->Executa();
    for (std::size_t k = 0; k < 3; ++k) {
        // antes counts the steps before a placement, inicios / dt: 0, 12 and 24 with dt 2. Out of
        // 48 steps, layer 2 then has 36 values and layer 3 has 24. Each value minus its placement
        // temperature must match the reference at the same age within 1e-4.
        const std::size_t antes = std::size_t(std::lround(inicios[k] / dt));
        ASSERT_EQ(camada[k].size() + antes, subida[0].size()) << k;
        for (std::size_t s = 0; s < camada[k].size(); ++s)
            ASSERT_NEAR(camada[k][s] - colocacao[k], subida[0][s], 1e-4)
                << "layer " << k + 1 << " age " << (s + 1) * dt;
    }

    // Four layers on a fixed foundation without a source, placed 72 h apart, convection on
    // every outer edge: the layers heat alike.
    auto base = Poligono({{0, -1}, {4, -1}, {4, 0}, {0, 0}}, true);
    auto concreto = Poligono({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, false);
    auto todo = Poligono({{0, -1}, {4, -1}, {4, 4}, {0, 4}}, false);
    TVetor elevacoes;
    for (double e : {1.0, 2.0, 3.0, 4.0})
        elevacoes.Adiciona(e);
    TCamadas c(*todo->GetMalha(), elevacoes);
    c.DefineCamadas({base.get(), concreto.get()});
    // Stage k is meshed with 8 by 2(k + 1) divisions and lasts from 72(k - 1) to 72k.
    for (int k = 1; k <= 4; ++k) {
        c.SetNx(8);
        c.SetNy(2 * (k + 1));
        c.SalvaMalhaEtapa(k, TConfiguracaoMalha());
        c.GetEtapa(k)->SetInstanteInicial(72.0 * (k - 1));
        c.GetEtapa(k)->SetInstanteFinal(72.0 * k);
    }
    for (int z = 1; z <= c.GetNumZonas(); ++z) {
        TDominio *zona = c.GetSubDominio(z);
        zona->SetMaterial(Material(2.0));
        // Fixed zones get an initial 20 and no source; the other zones get the source.
        if (zona->Fixo)
            zona->SetTemperaturaInicial(20.0);
        else
            zona->SetFonte(fonte());
    }
    TForcaExterna ar;
    ar.SetTipo(TForcaExterna::kConstante);
    ar.SetTemperaturaAmbiente(20.0);
    ar.SetCoefConveccao(12.0);
    c.AdicionaForcaExternaEtapas(ar, true, -1.0, 5.0, 5.0, -2.0);
    TAnaliseCamadas a(&c);
    for (int k = 1; k <= 4; ++k)
        a.SetTemperaturaCamada(k, 20.0);
    // Runs 288 / 4 = 72 steps, and the probe sits at x = 2, half of the width 4.
    a.SetTempo(std::make_unique<TTempo>(0.0, 288.0, 4.0, 2.0 / 3.0));
    a.SetSolver(std::make_unique<TGauss>());
    std::vector<std::vector<double>> historico;
    sonda(a, 4, 4.0, historico);
    a.Executa();
    // Takes the highest value of each layer's history. The first peak must pass 35, and the spread
    // between the highest and lowest peaks must stay under 5.
    std::vector<double> picos;
    for (const auto &h : historico)
        picos.push_back(*std::max_element(h.begin(), h.end()));
    EXPECT_GT(picos[0], 35.0);
    EXPECT_LT(*std::max_element(picos.begin(), picos.end()) -
                  *std::min_element(picos.begin(), picos.end()),
              5.0)
        << picos[0] << " " << picos[1] << " " << picos[2] << " " << picos[3];
}
