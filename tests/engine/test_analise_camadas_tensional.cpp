/*
 * Tests a layered stress analysis in which concrete layers are placed in stages, each stage with
 * its own saved mesh. The fixture first builds a block of two 1 m layers with Constroi.
 * Temperaturas then writes a temperature file for each step, and Nova creates the analysis with
 * base supports. Each test runs Executa and checks several results: the loads assembled per step,
 * the stresses, strains, reference temperatures and maturity ages carried from one stage mesh to
 * the next, the step and stage files, point histories, warnings and singular-system errors.
 * Constroi must come first, because Temperaturas, Nova and MalhaEtapa read the stage meshes it
 * saves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "CasoTensional.h"

namespace {

// Keeps, for every step, the stage, the sum of the assembled y loads (without the forces that
// rebalance stresses carried to a mesh that does not nest), the stresses and strains the step
// starts from and the reference temperatures of the thermal strains.
class TCamadasObservada : public TAnaliseCamadasTensional {
public:
    using TAnaliseCamadasTensional::TAnaliseCamadasTensional;
    // One entry per step, read after the base assembly, so it holds the stage that step ran in; a
    // 96 h run in 24 h steps gives four entries.
    std::vector<int> Etapas;
    std::vector<double> SomaCargasY;
    // Each copy is 0-based in the node order of that step's mesh, so node k of the mesh sits at
    // index k - 1.
    std::vector<std::vector<double>> Referencias;
    std::vector<std::vector<double>> IdadesEquivalentesPasso;
    // Copied before the base assembly runs, so they hold the values the step starts from, not the
    // ones it produces.
    std::vector<TVetor> TensoesIniciais, DeformacoesIniciais;

protected:
    // The order matters: the stress and strain copies must come before the base call, while the
    // stage, the right-hand side and the correction are only meaningful after it.
    void MontaSistema() override {
        TensoesIniciais.push_back(Tensoes);
        DeformacoesIniciais.push_back(Deformacoes);
        TAnaliseCamadasTensional::MontaSistema();
        Etapas.push_back(EtapaAtual);
        double s = 0.0;
        // Degrees of freedom are 1-based with y on the even indices (2, 4, ...); an empty Correcao
        // counts as zero, so steps without a mesh change subtract nothing.
        for (int i = 2; i <= GrausLiberdade; i += 2)
            s += b[i] - (Correcao.GetTamanho() ? Correcao[i] : 0.0);
        SomaCargasY.push_back(s);
        Referencias.emplace_back(TemperaturasReferencia.Dados(),
                                 TemperaturasReferencia.Dados() +
                                     TemperaturasReferencia.GetTamanho());
        IdadesEquivalentesPasso.emplace_back(IdadesEquivalentes.Dados(),
                                             IdadesEquivalentes.Dados() +
                                                 IdadesEquivalentes.GetTamanho());
    }
};

// Fixture shared by the tests; entradas_ keeps a pointer to colocacao_, so both must outlive each
// Executa call.
class AnaliseCamadasTensional : public CasoTensional {
protected:
    // A 2 x 2 block built in two layers of 1 m (one zone, not fixed), placed at 0 and at
    // `inicio2` hours at 30 and `colocacao2` degrees; the run goes to 96 hours in steps of 24
    // with supports on the base of each stage.
    void Constroi(double inicio2, double colocacao2) {
        std::vector<TNo> nos = {{1, 0, 0}, {2, 2, 0}, {3, 2, 2}, {4, 0, 2}};
        sub_ = TDominio::CreateMalha(nos);
        sub_->SetFixo(false);
        TVetor elev;
        // Layer tops at elevations 1 and 2; the tests treat a node with Y <= 1 or an element whose
        // centroid is at most 1 as part of layer 1.
        elev.Adiciona(1.0);
        elev.Adiciona(2.0);
        camadas_ = std::make_unique<TCamadas>(*sub_->GetMalha(), elev);
        camadas_->DefineCamadas({sub_.get()});
        // The shrinkage test passes E / 1000 with E in MPa as the first argument, and a true last
        // argument means plane strain, so this is E = 30000 MPa, nu = 0.2, plane strain.
        camadas_->GetSubDominio(1)->SetMaterial(Concreto(30.0, 0.2, 1e-5, true));
        camadas_->SetNx(3);
        camadas_->SetNy(3);
        // The end of stage 1 and the start of stage 2 are the same instant, which is when layer 2
        // is placed.
        camadas_->GetEtapa(1)->SetInstanteInicial(0.0);
        camadas_->GetEtapa(1)->SetInstanteFinal(inicio2);
        camadas_->GetEtapa(2)->SetInstanteInicial(inicio2);
        camadas_->GetEtapa(2)->SetInstanteFinal(96.0);
        // Saves a mesh file per stage; MalhaEtapa later reads these files back, independently of
        // the mesh the analysis holds.
        for (int k = 1; k <= 2; ++k)
            camadas_->SalvaMalhaEtapa(k, TConfiguracaoMalha());
        // 1-based placement temperatures, [1] for layer 1 and [2] for layer 2; tests may change
        // [1] after Constroi because only the pointer is stored.
        colocacao_ = TVetor(2);
        colocacao_[1] = 30.0;
        colocacao_[2] = colocacao2;
        entradas_.TemperaturasCamadas = &colocacao_;
    }

    // Temperatures f(x) at every node of the stage mesh in force at each step.
    template <class F> void Temperaturas(F f) {
        std::string buffer;
        for (int s = 1; s <= 4; ++s) {
            const TMalha &m = *camadas_->GetEtapa(s <= 2 ? 1 : 2)->GetMalha();
            TVetor v(m.GetNumNos());
            for (int k = 1; k <= m.GetNumNos(); ++k)
                v[k] = f(m.GetNo(k)->X);
            GravaArquivoPasso(ArquivoTemperatura(s), v, buffer);
        }
    }

    // The default type gives a plain analysis; TCamadasObservada is passed when a test needs the
    // per-step records.
    template <class T = TAnaliseCamadasTensional> std::unique_ptr<T> Nova() {
        auto a = std::make_unique<T>(camadas_.get());
        // Steps end at 24, 48, 72 and 96 h, which is what the history test reads back as 24 * s.
        a->SetTempo(std::make_unique<TTempo>(0.0, 96.0, 24.0, 2.0 / 3.0));
        for (int k = 1; k <= 2; ++k)
            a->AdicionaApoios(NosEmY(*camadas_->GetEtapa(k)->GetMalha(), 0), false, k, true, 0, 0);
        return a;
    }

    // Reads the stage mesh from its file each time, so it still works when the mesh held by the
    // layers has been emptied by loading another stage.
    std::unique_ptr<TMalha> MalhaEtapa(int k) {
        auto m = std::make_unique<TMalha>();
        m->LeMalha(TCamadas::ArquivoMalhaEtapa(k).string());
        return m;
    }

    // Area of the stage 2 elements that belong to layer 2 (by their centroid).
    double AreaCamada2() {
        double a = 0.0;
        // In the load tests, rhoG times this area is the expected y load sum of the step in which
        // layer 2 is born.
        auto m2 = MalhaEtapa(2);
        for (int e = 1; e <= m2->GetNumElementos(); ++e)
            if (camadas_->CamadaDaElevacao(m2->GetElemento(e)->YCentro()) == 2)
                a += m2->GetElemento(e)->Area();
        return a;
    }

    // Owns the domain whose mesh camadas_ was built from, so it must stay alive as long as
    // camadas_.
    std::unique_ptr<TDominio> sub_;
    std::unique_ptr<TCamadas> camadas_;
    TVetor colocacao_;
    TEntradasExecucao entradas_;
};

// Returns one string per line without the newline; an unopenable file gives an empty vector, which
// then fails the size assertions.
std::vector<std::string> Linhas(const std::string &arquivo) {
    std::ifstream f(arquivo);
    std::vector<std::string> l;
    for (std::string s; std::getline(f, s);)
        l.push_back(s);
    return l;
}

// Uses TCamadasObservada so the stresses and strains that step 3 starts from can be compared with
// the stage 1 files of step 2.
TEST_F(AnaliseCamadasTensional, NewLayerStartsAtZeroAndOldElementsCarryTheirValues) {
    // Layer 1 cools from 30 to 20 in step 1; step 3 (the first of stage 2) starts from the
    // carried values.
    Constroi(48.0, 20.0);
    Temperaturas([](double) { return 20.0; });
    auto m1 = MalhaEtapa(1);
    auto a = Nova<TCamadasObservada>();
    std::vector<std::string> titulos;
    entradas_.SetTitulo = [&](const std::string &t) { titulos.push_back(t); };
    a->Executa(entradas_);
    // The run ends in stage 2, and exactly one title is set, describing the stage 2 mesh.
    EXPECT_EQ(a->GetEtapaAtual(), 2);
    const TMalha &m2 = *camadas_->GetEtapa(2)->GetMalha();
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0], std::to_string(m2.GetNumElementos()) + "  Elementos    " +
                              std::to_string(m2.GetNumNos()) + "  Nós");

    std::vector<std::string> s2 = Linhas(ArquivoTensao(2)), d2 = Linhas(ArquivoDeformacao(2));
    // Step files hold three components per element of the mesh in force, so step 2 follows the
    // stage 1 mesh.
    ASSERT_EQ(s2.size(), std::size_t(3 * m1->GetNumElementos()));
    ASSERT_EQ(a->TensoesIniciais.size(), 4u);
    // Index 2 is step 3, the first step of stage 2.
    const TVetor &s3 = a->TensoesIniciais[2], &d3 = a->DeformacoesIniciais[2];
    ASSERT_EQ(s3.GetTamanho(), 3 * m2.GetNumElementos());
    ASSERT_EQ(d3.GetTamanho(), s3.GetTamanho());
    int novos = 0, tracionados = 0;
    for (int e = 1; e <= m2.GetNumElementos(); ++e) {
        const TElemento *el = m2.GetElemento(e);
        int o = 0;
        // Finds the stage 1 element that contains the new element's centroid; o stays 0 when none
        // does.
        for (int i = 1; i <= m1->GetNumElementos() && o == 0; ++i)
            if (m1->GetElemento(i)->ContemPonto(el->XCentro(), el->YCentro()))
                o = i;
        for (int c = 0; c < 3; ++c) {
            // 1-based component index: element e = 2, c = 0 gives n = 4.
            const int n = 3 * e - 2 + c;
            if (o == 0) {
                EXPECT_EQ(s3[n], 0.0) << e;
                EXPECT_EQ(d3[n], 0.0) << e;
            } else {
                // The files hold the values with their sign changed.
                const std::size_t v = std::size_t(3 * o - 3 + c);
                EXPECT_NEAR(-s3[n], StrToFloat(s2[v], '.'), 5e-6) << e;
                EXPECT_NEAR(-d3[n], StrToFloat(d2[v], '.'), 5e-10) << e;
                // A file value below -0.1 is, with its sign restored, a stress above 0.1; cooling
                // from 30 to 20 on restrained supports must produce some of these.
                tracionados += StrToFloat(s2[v], '.') < -0.1;
            }
        }
        novos += o == 0;
        // New elements are exactly those whose centroid lies above elevation 1, so the stage 2
        // mesh over layer 1 stays inside the stage 1 mesh.
        EXPECT_EQ(o == 0, el->YCentro() > 1.0) << e;
    }
    EXPECT_GT(novos, 0);
    EXPECT_GT(tracionados, 0);
}

TEST_F(AnaliseCamadasTensional, ReferenceTemperaturesAtTheStartOfEachStage) {
    // The second case places layer 2 between two steps: the stage change still starts it.
    for (double inicio2 : {48.0, 50.0}) {
        SCOPED_TRACE(inicio2);
        Constroi(inicio2, 25.0);
        Temperaturas([](double x) { return 20.0 + x; });
        auto a = Nova<TCamadasObservada>();
        a->Executa(entradas_);
        // In both cases steps 3 and 4 run in stage 2.
        ASSERT_EQ(a->Etapas, (std::vector<int>{1, 1, 2, 2}));
        // Step 1 references are the placement temperature of layer 1.
        for (double t : a->Referencias[0])
            EXPECT_EQ(t, 30.0);
        const TMalha &m2 = *camadas_->GetEtapa(2)->GetMalha();
        ASSERT_EQ(a->Referencias[2].size(), std::size_t(m2.GetNumNos()));
        int dentro = 0;
        for (int k = 1; k <= m2.GetNumNos(); ++k) {
            const TNo *no = m2.GetNo(k);
            const bool velho = no->Y <= 1.0;
            dentro += velho;
            // Old nodes take the temperature 20 + x from the step before the change, and new nodes
            // take the placement temperature 25 of layer 2.
            EXPECT_NEAR(a->Referencias[2][std::size_t(k - 1)], velho ? 20.0 + no->X : 25.0, 6e-5)
                << no->X << " " << no->Y;
        }
        EXPECT_GT(dentro, 0);
    }
}

// Same as the placement temperature and the field, so the only load is the own weight.
TEST_F(AnaliseCamadasTensional, OwnWeightActsOnceInEachElementsBirthStep) {
    Constroi(48.0, 20.0);
    Temperaturas([](double) { return 20.0; });
    colocacao_[1] = 20.0;
    TForcaTensional peso;
    peso.SetAtiva(1);
    entradas_.PesoProprio = &peso;
    auto a = Nova<TCamadasObservada>();
    a->Executa(entradas_);
    // Stage 2's mesh does not follow the layer interface: an element belongs to the layer
    // that holds its centroid, and is born with it.
    const double rhoG = -2400 * 9.81 * 1e-6;
    double novos = 0.0;
    auto m2 = MalhaEtapa(2);
    for (int e = 1; e <= m2->GetNumElementos(); ++e)
        if (camadas_->CamadaDaElevacao(m2->GetElemento(e)->YCentro()) == 2)
            novos += m2->GetElemento(e)->Area();
    EXPECT_GT(novos, 1.5);
    ASSERT_EQ(a->SomaCargasY.size(), 4u);
    // Step 1 loads layer 1, 2 m wide and 1 m high: rhoG * 2.0.
    EXPECT_NEAR(a->SomaCargasY[0], rhoG * 2.0, 1e-15);
    // Exact zeros show that the weight of elements already placed is not assembled again.
    EXPECT_EQ(a->SomaCargasY[1], 0.0);
    // Only the elements born in step 3 are loaded; novos above 1.5 rules out an empty or tiny new
    // layer.
    EXPECT_NEAR(a->SomaCargasY[2], rhoG * novos, 1e-15);
    EXPECT_EQ(a->SomaCargasY[3], 0.0);
    EXPECT_LT(a->GetTensaoMaxima(), 1.0);
}

TEST_F(AnaliseCamadasTensional, LayerPlacedBetweenStepsGetsItsLoadsOnceInTheStepHoldingIt) {
    // Layer 2 is placed at 50 h, inside the step from 48 to 72 h.
    const double rhoG = -2400 * 9.81 * 1e-6, q = -1000.0 * 2.0 * 1e-6;
    for (bool peso : {true, false}) {
        SCOPED_TRACE(peso);
        Constroi(50.0, 20.0);
        Temperaturas([](double) { return 20.0; });
        colocacao_[1] = 20.0;
        TForcaTensional pp;
        pp.SetAtiva(1);
        // The top load is added only when there is no weight, so each case checks a single kind of
        // load.
        entradas_.PesoProprio = peso ? &pp : nullptr;
        if (!peso) {
            // A distributed load on the top edge of stage 2.
            TForcaTensional topo;
            topo.SetQy1(1000.0), topo.SetQy2(1000.0);
            camadas_->AdicionaForcaTensionalEtapas(topo, true, -0.1, 2.1, 2.1, 1.9);
        }
        auto a = Nova<TCamadasObservada>();
        a->Executa(entradas_);
        ASSERT_EQ(a->Etapas, (std::vector<int>{1, 1, 2, 2}));
        const double novos = AreaCamada2();
        ASSERT_EQ(a->SomaCargasY.size(), 4u);
        // With no weight and the top load only on stage 2, step 1 carries nothing.
        EXPECT_NEAR(a->SomaCargasY[0], peso ? rhoG * 2.0 : 0.0, 1e-15);
        EXPECT_EQ(a->SomaCargasY[1], 0.0);
        // Even with placement at 50 h, the step from 48 to 72 h gets the new loads once and the
        // next step none.
        EXPECT_NEAR(a->SomaCargasY[2], peso ? rhoG * novos : q, 1e-15);
        EXPECT_EQ(a->SomaCargasY[3], 0.0);
    }
}

TEST_F(AnaliseCamadasTensional, LayerNotPlacedByTheFinalTimeIsNamedAtTheEnd) {
    // The expected warning is this prefix, the start hour and this suffix.
    const std::string aviso = "Atenção : a camada 2 (início em ";
    const std::string resto = " h) não começa antes do tempo final da análise (96 h) e não foi "
                              "colocada: os resultados não a incluem. Para incluí-la, aumente o "
                              "tempo final em \"Configurações\" > \"Tempo\".";
    // 72 h is placed before the final 96 h; 96 h (not strictly before the end) and 120 h are not
    // placed.
    for (double inicio2 : {72.0, 96.0, 120.0}) {
        SCOPED_TRACE(inicio2);
        Constroi(inicio2, 20.0);
        auto a = Nova();
        // When layer 2 is placed at 72 h, step 4 runs on the stage 2 mesh, so its file must have
        // that mesh's node count.
        for (int s = 1; s <= 4; ++s)
            GravaTemperaturas(
                s, camadas_->GetEtapa(inicio2 < 96.0 && s == 4 ? 2 : 1)->GetMalha()->GetNumNos(),
                20.0);
        // Clears earlier messages so the count covers this run only.
        mensagens_.Textos.clear();
        a->Executa(entradas_);
        if (inicio2 < 96.0) {
            EXPECT_EQ(a->GetEtapaAtual(), 2);
            EXPECT_TRUE(mensagens_.Textos.empty());
            continue;
        }
        // When the layer is not placed, the run ends in stage 1 with exactly one warning.
        EXPECT_EQ(a->GetEtapaAtual(), 1);
        ASSERT_EQ(mensagens_.Textos.size(), 1u);
        EXPECT_EQ(mensagens_.Tipos[0], TTipoMensagem::Aviso);
        EXPECT_EQ(mensagens_.Textos[0], aviso + (inicio2 == 96.0 ? "96" : "120") + resto);
    }
}

TEST_F(AnaliseCamadasTensional, PlacementOnAStepEndIsNotLostToRounding) {
    // Steps of 0.1 h: 0.2 + 0.1 is not the end of step 3 (0.3), and the end of step 3 of a
    // 0.9 h run rounds above 0.3; either way layer 2 starts in the step after its placement.
    // From 0.1 to 1 h the last step ends just below the final time.
    struct TCaso {
        // passosEtapa1 is the number of steps run in stage 1, that is, the step at whose end layer
        // 2 is placed.
        double ti, tf, inicio2;
        int passosEtapa1;
    };
    const double rhoG = -2400 * 9.81 * 1e-6;
    // Third case: steps from 0.1 end at 0.2, 0.3, 0.4 and 0.5, so placement at 0.5 closes stage 1
    // after 4 steps.
    for (const TCaso &c : {TCaso{0, 1.0, 0.2, 2}, TCaso{0, 0.9, 0.3, 3}, TCaso{0.1, 1.0, 0.5, 4}}) {
        SCOPED_TRACE(c.inicio2);
        Constroi(c.inicio2, 20.0);
        colocacao_[1] = 20.0;
        TForcaTensional pp;
        pp.SetAtiva(1);
        entradas_.PesoProprio = &pp;
        auto a = Nova<TCamadasObservada>();
        // Replaces the 24 h time of Nova before any temperature files are written, so n counts the
        // 0.1 h steps.
        a->SetTempo(std::make_unique<TTempo>(c.ti, c.tf, 0.1, 2.0 / 3.0));
        const int n = a->GetTempo().GetNumPassos();
        for (int s = 1; s <= n; ++s)
            GravaTemperaturas(
                s, camadas_->GetEtapa(s <= c.passosEtapa1 ? 1 : 2)->GetMalha()->GetNumNos(), 20.0);
        const std::string arquivoFinal = TAnaliseCamadasTensional::ArquivoElementosEtapaDeform(2);
        // Removed first, so its existence after the run proves that this run wrote the final stage
        // file.
        std::filesystem::remove(arquivoFinal);
        a->Executa(entradas_);
        EXPECT_TRUE(std::filesystem::exists(arquivoFinal));
        std::vector<int> etapas(std::size_t(n), 2);
        std::fill_n(etapas.begin(), c.passosEtapa1, 1);
        EXPECT_EQ(a->Etapas, etapas);
        ASSERT_EQ(a->SomaCargasY.size(), std::size_t(n));
        const double novos = AreaCamada2();
        for (int s = 1; s <= n; ++s) {
            // Step 1 loads layer 1 (area 2), step passosEtapa1 + 1 loads layer 2, and every other
            // step loads nothing.
            const double esperado = s == 1                    ? rhoG * 2.0
                                    : s == c.passosEtapa1 + 1 ? rhoG * novos
                                                              : 0.0;
            EXPECT_NEAR(a->SomaCargasY[std::size_t(s - 1)], esperado, 1e-15) << s;
        }
        // The history of a point in layer 2 starts with the stage.
        const TTempo &t = a->GetTempo();
        // TempoDoPasso is added to ti, so it is taken as measured from the start of the run; the
        // end of the last stage 1 step still maps to stage 1.
        EXPECT_EQ(a->EtapaDoTempo(c.ti + t.TempoDoPasso(c.passosEtapa1)), 1);
        EXPECT_EQ(a->EtapaDoTempo(c.ti + t.TempoDoPasso(c.passosEtapa1 + 1)), 2);
        TVetor tempos, valores;
        a->HistoricoNoPonto(1.05, 1.5, true, 1, tempos, valores);
        // A point in layer 2 has one history entry per stage 2 step.
        EXPECT_EQ(tempos.GetTamanho(), n - c.passosEtapa1);
    }
}

TEST_F(AnaliseCamadasTensional, StageAndStepFilesOfEveryStage) {
    Constroi(48.0, 20.0);
    // A field varying with x, so the stresses and strains are not uniform.
    Temperaturas([](double x) { return 18.0 + x; });
    auto a = Nova();
    a->Executa(entradas_);
    const int e1 = MalhaEtapa(1)->GetNumElementos(), e2 = MalhaEtapa(2)->GetNumElementos();
    for (int s = 1; s <= 4; ++s) {
        const int ne = s <= 2 ? e1 : e2;
        const std::vector<std::string> t = Linhas(ArquivoTensao(s)),
                                       d = Linhas(ArquivoDeformacao(s));
        // Every step file has three lines per element of the mesh of that step's stage.
        ASSERT_EQ(t.size(), std::size_t(3 * ne)) << s;
        ASSERT_EQ(d.size(), std::size_t(3 * ne)) << s;
        for (const std::string &l : t)
            EXPECT_EQ(l.size(), 9u) << l;
        for (const std::string &l : d)
            EXPECT_EQ(l.size(), 12u) << l;
    }
    // Stage files: three node lines per element with the element's strains (not negated),
    // then an empty line; stage 1 at the change, stage 2 at the final step.
    for (int k = 1; k <= 2; ++k) {
        const std::vector<std::string> l =
            Linhas(TAnaliseCamadasTensional::ArquivoElementosEtapaDeform(k));
        // Stage 1 is compared with step 2, its last step, and stage 2 with step 4, the final step.
        const std::vector<std::string> d = Linhas(ArquivoDeformacao(k == 1 ? 2 : 4));
        auto m = MalhaEtapa(k);
        ASSERT_EQ(l.size(), std::size_t(4 * m->GetNumElementos())) << k;
        for (int e = 1; e <= m->GetNumElementos(); ++e) {
            for (int j = 1; j <= 3; ++j) {
                const std::string &linha = l[std::size_t(4 * (e - 1) + j - 1)];
                // 65 characters: three 15-character strains at 0, 15 and 30, then x at 45 and y at
                // 55, each 10 characters wide.
                ASSERT_EQ(linha.size(), 65u) << linha;
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(StrToFloat(linha.substr(std::size_t(15 * c), 15), '.'),
                                -StrToFloat(d[std::size_t(3 * e - 3 + c)], '.'), 1e-9);
                const TNo *no = m->GetElemento(e)->GetNo(j);
                EXPECT_NEAR(StrToFloat(linha.substr(45, 10), '.'), no->X, 5e-5);
                EXPECT_NEAR(StrToFloat(linha.substr(55, 10), '.'), no->Y, 5e-5);
            }
            EXPECT_EQ(l[std::size_t(4 * e - 1)], "");
        }
    }
}

TEST_F(AnaliseCamadasTensional, HistoryAtAPointFollowsTheStages) {
    Constroi(48.0, 20.0);
    Temperaturas([](double x) { return 18.0 + x; });
    auto a = Nova();
    a->Executa(entradas_);
    TVetor tempos, valores;
    // A point in layer 2 exists only in steps 3 and 4, so its history starts at 72 h.
    a->HistoricoNoPonto(1.05, 1.5, true, 0, tempos, valores); // in layer 2
    ASSERT_EQ(tempos.GetTamanho(), 2);
    EXPECT_EQ(tempos[1], 72.0);
    EXPECT_EQ(tempos[2], 96.0);
    // With false, index 1 gives the second strain component; with true, index 0 gives the first
    // stress component, 3 Sigma1 and 5 TauMax.
    a->HistoricoNoPonto(1.05, 0.4, false, 1, tempos, valores); // in layer 1
    ASSERT_EQ(tempos.GetTamanho(), 4);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(tempos[s], 24.0 * s);
        // The element is searched in each step's own mesh, because the mesh changes at step 3.
        auto m = MalhaEtapa(s <= 2 ? 1 : 2);
        const int e = m->ElementoNoPonto(1.05, 0.4);
        ASSERT_GT(e, 0);
        TVetor d;
        LeArquivoValores(ArquivoDeformacao(s), d);
        // Element e's components are 3e - 2, 3e - 1 and 3e, so 3e - 1 is the second one.
        EXPECT_EQ(valores[s], d[3 * e - 1]) << s;
        // Principal stresses of the same element.
        TVetor t;
        LeArquivoValores(ArquivoTensao(s), t);
        TTensoesPrincipais p;
        p.Calcula(t[3 * e - 2], t[3 * e - 1], t[3 * e]);
        TVetor tt, v1, v2;
        a->HistoricoNoPonto(1.05, 0.4, true, 3, tt, v1);
        a->HistoricoNoPonto(1.05, 0.4, true, 5, tt, v2);
        EXPECT_EQ(v1[s], p.Sigma1);
        EXPECT_EQ(v2[s], p.TauMax);
    }
    EXPECT_EQ(a->GetEtapaAtual(), 2);
    const TMalha &m2 = *a->GetDominio().GetMalha();
    const int alto = m2.ElementoNoPonto(1.05, 1.5), baixo = m2.ElementoNoPonto(1.05, 0.4);
    // Layer 2 elements are placed at 48 h and layer 1 elements at 0 h.
    EXPECT_EQ(a->InstanteColocacaoElemento(alto), 48.0);
    EXPECT_EQ(a->InstanteColocacaoElemento(baixo), 0.0);
    // The boundary at 48 h belongs to stage 1; 60 h maps to stage 2, and 500 h, past the end of
    // the run, maps to 1.
    EXPECT_EQ(a->EtapaDoTempo(48.0), 1);
    EXPECT_EQ(a->EtapaDoTempo(60.0), 2);
    EXPECT_EQ(a->EtapaDoTempo(500.0), 1);
}

TEST_F(AnaliseCamadasTensional, TwoStageEndsWithinOneStepAreBothPassed) {
    // Three layers of 1 m placed at 0, 30 and 36 hours: step 2 (24 to 48) passes two ends.
    std::vector<TNo> nos = {{1, 0, 0}, {2, 2, 0}, {3, 2, 3}, {4, 0, 3}};
    sub_ = TDominio::CreateMalha(nos);
    sub_->SetFixo(false);
    TVetor elev;
    for (double e : {1.0, 2.0, 3.0})
        elev.Adiciona(e);
    camadas_ = std::make_unique<TCamadas>(*sub_->GetMalha(), elev);
    camadas_->DefineCamadas({sub_.get()});
    camadas_->GetSubDominio(1)->SetMaterial(Concreto(30.0, 0.2, 1e-5, true));
    camadas_->SetNx(3);
    camadas_->SetNy(3);
    const double inicios[] = {0.0, 30.0, 36.0, 96.0};
    for (int k = 1; k <= 3; ++k) {
        camadas_->GetEtapa(k)->SetInstanteInicial(inicios[k - 1]);
        camadas_->GetEtapa(k)->SetInstanteFinal(inicios[k]);
        camadas_->SalvaMalhaEtapa(k, TConfiguracaoMalha());
    }
    colocacao_ = TVetor(3);
    for (int k = 1; k <= 3; ++k)
        colocacao_[k] = 20.0;
    entradas_.TemperaturasCamadas = &colocacao_;
    std::string buffer;
    for (int s = 1; s <= 4; ++s) {
        // Step 1 is wholly in stage 1, and every later step runs on the stage 3 mesh.
        const TMalha &m = *camadas_->GetEtapa(s == 1 ? 1 : 3)->GetMalha();
        TVetor v(m.GetNumNos());
        for (int k = 1; k <= m.GetNumNos(); ++k)
            v[k] = 20.0 + s;
        GravaArquivoPasso(ArquivoTemperatura(s), v, buffer);
    }
    auto a = std::make_unique<TCamadasObservada>(camadas_.get());
    a->SetTempo(std::make_unique<TTempo>(0.0, 96.0, 24.0, 2.0 / 3.0));
    for (int k = 1; k <= 3; ++k)
        a->AdicionaApoios(NosEmY(*camadas_->GetEtapa(k)->GetMalha(), 0), false, k, true, 0, 0);
    a->Executa(entradas_);
    // Step 2 jumps from stage 1 straight to stage 3 instead of stopping in stage 2.
    EXPECT_EQ(a->Etapas, (std::vector<int>{1, 3, 3, 3}));
    TVetor tempos, valores;
    a->HistoricoNoPonto(1.05, 2.5, true, 0, tempos, valores); // in layer 3
    // Layer 3 is first present in step 2, so its history has three entries, the first at 48 h.
    ASSERT_EQ(tempos.GetTamanho(), 3);
    EXPECT_EQ(tempos[1], 48.0);
}

TEST_F(AnaliseCamadasTensional, HistoryReloadsItsStageMeshWhenAnotherStageWasLoaded) {
    // The run ends in stage 1; then the thermal pass over the same layers loads stage 2, which
    // empties the stage 1 mesh.
    Constroi(48.0, 20.0);
    Temperaturas([](double x) { return 18.0 + x; });
    auto a = Nova();
    // Ending at 48 h keeps the run in stage 1, since 48 h belongs to that stage.
    a->SetTempo(std::make_unique<TTempo>(0.0, 48.0, 24.0, 2.0 / 3.0));
    a->Executa(entradas_);
    ASSERT_EQ(a->GetEtapaAtual(), 1);
    camadas_->CarregaMalhaEtapa(2);
    TVetor tempos, valores;
    a->HistoricoNoPonto(1.05, 0.4, true, 0, tempos, valores);
    ASSERT_EQ(tempos.GetTamanho(), 2);
    const int e = MalhaEtapa(1)->ElementoNoPonto(1.05, 0.4);
    ASSERT_GT(e, 0);
    TVetor t;
    LeArquivoValores(ArquivoTensao(2), t);
    // History index 0 with true must equal the first stress component of step 2 read from its
    // file.
    EXPECT_EQ(valores[2], t[3 * e - 2]);
    // After the history call, the domain mesh is loaded again rather than left empty.
    EXPECT_GT(a->GetDominio().GetMalha()->GetNumNos(), 0);
}

TEST_F(AnaliseCamadasTensional, MaturityAgesAdvanceAndCarryOverToTheNewMesh) {
    Constroi(48.0, 20.0);
    colocacao_[1] = 20.0;
    Temperaturas([](double) { return 20.0; });
    TMaterial &m = *camadas_->GetSubDominio(1)->GetMaterial();
    // These settings make the analysis compute equivalent ages, which stay recorded per step.
    m.SetEConstante(false);
    m.SetEDaResistencia(true);
    m.SetMaturidade(true);
    auto a = Nova<TCamadasObservada>();
    a->Executa(entradas_);
    // At 20 degrees the rate factor is exp(33.5 / 8.314 (0.003413 - 1 / 293)).
    const double f = std::exp(33.5 / 8.314 * (0.003413 - 1.0 / 293.0));
    ASSERT_EQ(a->IdadesEquivalentesPasso.size(), 4u);
    // The ages recorded at step s reach s times 24 h times the factor: step 2 gives 48 f at every
    // node.
    for (double t : a->IdadesEquivalentesPasso[1])
        EXPECT_NEAR(t, 2 * 24 * f, 1e-9);
    // Stage 2: nodes on the old mesh continue, the new layer's start from zero.
    const TMalha &m2 = *camadas_->GetEtapa(2)->GetMalha();
    for (int k = 1; k <= m2.GetNumNos(); ++k)
        EXPECT_NEAR(a->IdadesEquivalentesPasso[2][std::size_t(k - 1)],
                    (m2.GetNo(k)->Y <= 1.0 ? 3 : 1) * 24 * f, 1e-9)
            << m2.GetNo(k)->X << " " << m2.GetNo(k)->Y;
}

TEST_F(AnaliseCamadasTensional, InitialDisplacementsOfALayer) {
    Constroi(48.0, 20.0);
    Temperaturas([](double) { return 20.0; });
    colocacao_[1] = 20.0;
    auto a = Nova();
    // Only two layers exist, so layer 3 is out of range.
    EXPECT_THROW(a->SetTemDeformacaoInicial(3, true), std::out_of_range);
    a->Executa(entradas_);
    // With no initial strain, equal placement and field temperatures, and no weight, nothing
    // moves.
    EXPECT_EQ(a->GetDeslocamentoMaximo(), 0.0);
    auto b = Nova();
    b->SetTemDeformacaoInicial(1, true);
    b->SetDeformacaoInicialX(1, 1e-3);
    b->SetDeformacaoInicialY(1, 2e-3);
    b->Executa(entradas_);
    // Initial strains on layer 1 alone give a largest displacement of 2e-3 and a smallest of 0.
    EXPECT_EQ(b->GetDeslocamentoMaximo(), 2e-3);
    EXPECT_EQ(b->GetDeslocamentoMinimo(), 0.0);
}

} // namespace

namespace {
// Exposes what the shrinkage of an element was evaluated with, and keeps the largest stress
// entry of the steps of stage 1.
class TCamadasRetracao : public TAnaliseCamadasTensional {
public:
    using TAnaliseCamadasTensional::TAnaliseCamadasTensional;
    // DadosElementos is 0-based while elements are 1-based; this is the distance passed to the
    // shrinkage law of element e.
    double Distancia(int e) const { return DadosElementos[std::size_t(e - 1)].distanciaContorno; }
    double Area() const { return AreaTotal; }
    double PerimetroEtapa() const { return Perimetro; }
    double MaiorTensaoEtapa1 = 0.0;

protected:
    // Records the stress before the base PosPasso runs, and only while stage 1 is in force.
    void PosPasso(int i) override {
        if (EtapaAtual == 1)
            for (int j = 1; j <= Tensoes.GetTamanho(); ++j)
                MaiorTensaoEtapa1 = std::max(MaiorTensaoEtapa1, std::fabs(Tensoes[j]));
        TAnaliseCamadasTensional::PosPasso(i);
    }
};
} // namespace

TEST_F(AnaliseCamadasTensional, ShrinkageOfALayerCountsFromItsPlacement) {
    // No temperature change. Held at every node, the elements of layer 2, placed on a step end
    // (48 h) or inside a step (50 h), carry after their first step the stress of full restraint
    // against the law's strain since their placement: -E eps / (1 - 2 nu) in plane strain,
    // -E eps / (1 - nu) in plane stress. Pinned and on a roller, stage 1 meshed in one row of
    // elements (all on the boundary, so all dry alike) shrinks free of stress.
    const double E = 30000.0, nu = 0.2; // MPa
    struct TCaso {
        double inicio2;
        bool preso;
    };
    for (std::uint8_t tipo : {TRetracao::kBazant, TRetracao::kCEB})
        for (bool epd : {false, true})
            for (const TCaso c : {TCaso{48.0, true}, TCaso{50.0, true}, TCaso{48.0, false}}) {
                SCOPED_TRACE(testing::Message()
                             << int(tipo) << " " << epd << " " << c.inicio2 << " " << c.preso);
                Constroi(c.inicio2, 20.0);
                colocacao_[1] = 20.0;
                camadas_->GetSubDominio(1)->SetMaterial(Concreto(E / 1000.0, nu, 1e-5, epd));
                if (!c.preso) {
                    // Replaces the stage 1 mesh with one row of four elements over the 2 x 1
                    // rectangle and reloads it, so every element touches the boundary.
                    camadas_->GravaMalhaEtapa(1, *Retangulo(2.0, 1.0, 4, 1), TConfiguracaoMalha());
                    camadas_->LeMalhaEtapa(1);
                }
                Temperaturas([](double) { return 20.0; });
                entradas_.PesoProprio = nullptr;
                auto a = std::make_unique<TCamadasRetracao>(camadas_.get());
                // Three 24 h steps, so layer 2 has shrunk from its placement up to 72 h when the
                // stresses are read.
                a->SetTempo(std::make_unique<TTempo>(0.0, 72.0, 24.0, 2.0 / 3.0));
                a->SetRetracaoCamada(1, std::make_unique<TRetracao>(tipo));
                for (int k = 1; k <= 2; ++k) {
                    const auto m = MalhaEtapa(k);
                    TVetorInteiro todos;
                    for (int i = 1; i <= m->GetNumNos(); ++i)
                        todos.Adiciona(i);
                    if (c.preso)
                        a->AdicionaApoios(todos, false, k, true, 0, 0);
                    else if (k == 1) {
                        a->AdicionaApoios(Nos({1}), false, k, true, 0, 0);
                        // Node 1 is held in both directions and node 5 in one direction only, so
                        // stage 1 may shrink freely.
                        a->AdicionaApoios(Nos({5}), true, k, true, 0, 0); // (2, 0)
                    } else {
                        a->AdicionaApoios(NosEmY(*m, 0), false, k, true, 0, 0);
                    }
                }
                a->Executa(entradas_);
                if (!c.preso) {
                    TRetracao lei(tipo); // every element of stage 1 dries as its boundary does
                    lei.SetArea(2.0);
                    lei.SetPerimetro(6.0);
                    // The scale is E times the strain at 48 h of the 2 x 1 section: area 2,
                    // perimeter 2 + 1 + 2 + 1 = 6.
                    const double escala = E * std::fabs(lei.RetracaoNoTempo(0.0, 48.0));
                    ASSERT_GT(escala, 0.0);
                    EXPECT_LT(a->MaiorTensaoEtapa1, 1e-9 * escala);
                    continue;
                }
                const TVetor &s = a->GetTensoes();
                int novos = 0;
                for (int e = 1; e <= a->GetDominio().GetNumElementos(); ++e) {
                    if (a->GetElemento(e)->YCentro() <= 1.0 + 1e-9) // layer 1 by its centroid
                        continue;
                    ++novos;
                    TRetracao lei(tipo);
                    lei.SetArea(a->Area());
                    lei.SetPerimetro(a->PerimetroEtapa());
                    // The law starts drying at placement, so eps is the strain from inicio2 up to
                    // 72 h.
                    lei.SetInicioSecagem(c.inicio2);
                    const double eps = lei.RetracaoNoTempo(a->Distancia(e), 72.0);
                    ASSERT_NE(eps, 0.0);
                    // Plane strain divides by 1 - 2 nu = 0.6, plane stress by 1 - nu = 0.8.
                    const double esperado = -E * eps / (epd ? 1.0 - 2.0 * nu : 1.0 - nu);
                    EXPECT_NEAR(s[3 * e - 2], esperado, 1e-12 * std::fabs(esperado)) << e;
                    EXPECT_NEAR(s[3 * e - 1], esperado, 1e-12 * std::fabs(esperado)) << e;
                    // Under equal restraint in x and y, the shear stays exactly zero.
                    EXPECT_EQ(s[3 * e], 0.0) << e;
                }
                EXPECT_GT(novos, 0);
            }
}

TEST_F(AnaliseCamadasTensional, SingularStiffnessIsRefusedNamingItsCause) {
    // Supports of a stage: none, the base in both directions, the base in x only, or one base
    // node in both directions (the block may turn about it).
    enum TApoio { kNenhum, kBase, kBaseX, kUmNo };
    struct TCaso {
        TApoio etapa1, etapa2;
        double modulo;
        bool gauss;
        // A null cause means the run must finish and produce a positive largest tensile stress.
        const char *causa; // none: the run goes through
    };
    const char *vinculos = "os vínculos não impedem o movimento de corpo rígido";
    const char *modulo = "o módulo de elasticidade dos seus elementos é nulo";
    for (const TCaso &c :
         {TCaso{kBase, kBase, 30.0, false, nullptr}, TCaso{kBase, kNenhum, 30.0, false, vinculos},
          TCaso{kBase, kNenhum, 30.0, true, vinculos},
          TCaso{kNenhum, kNenhum, 30.0, false, vinculos},
          TCaso{kBaseX, kBaseX, 30.0, true, vinculos}, TCaso{kUmNo, kUmNo, 30.0, false, vinculos},
          TCaso{kBase, kBase, 0.0, true, modulo}}) {
        SCOPED_TRACE(std::to_string(c.etapa1) + " " + std::to_string(c.etapa2) + " " +
                     std::to_string(c.modulo) + " " + std::to_string(c.gauss));
        Constroi(48.0, 20.0);
        camadas_->GetSubDominio(1)->SetMaterial(Concreto(c.modulo, 0.2, 1e-5, true));
        Temperaturas([](double x) { return 20.0 + x; });
        TForcaTensional peso; // a load that does not depend on the modulus
        peso.SetAtiva(1);
        // Points at a loop-local object, so it is reset after each run before any check.
        Estado().FPesoProprio = &peso;
        auto a = std::make_unique<TAnaliseCamadasTensional>(camadas_.get());
        a->SetTempo(std::make_unique<TTempo>(0.0, 96.0, 24.0, 2.0 / 3.0));
        if (c.gauss)
            a->SetSolver(std::make_unique<TGauss>());
        else
            a->SetSolver(std::make_unique<TGradiente>(100, 1e-3));
        for (int k = 1; k <= 2; ++k) {
            const TApoio apoio = k == 1 ? c.etapa1 : c.etapa2;
            TVetorInteiro base = NosEmY(*camadas_->GetEtapa(k)->GetMalha(), 0);
            if (apoio == kUmNo)
                base = Nos({base[1]});
            if (apoio != kNenhum)
                a->AdicionaApoios(base, apoio == kBaseX, k, false, 0, 0);
        }
        std::string erro;
        try {
            // The argument-less Executa is used here, reading its input from Estado().
            a->Executa();
        } catch (const Exception &e) {
            erro = e.what();
        }
        Estado().FPesoProprio = nullptr;
        if (!c.causa) {
            EXPECT_EQ(erro, "");
            EXPECT_GT(Estado().TensaoMaximaTracao, 0.0);
            continue;
        }
        // The error must name both the singular matrix and the expected cause.
        EXPECT_NE(erro.find("é singular"), std::string::npos) << erro;
        EXPECT_NE(erro.find(c.causa), std::string::npos) << erro;
        EXPECT_TRUE(mensagens_.Textos.empty()); // no warning of a solve that ran on
    }
}
