// The receivers: each takes the value a dialog hands over, makes its own copy in the engine's
// units and installs it where the mode says (the analyses' domains and the current subdomain
// in single mode, the current layer or stage in layered mode).
#include "Modelo.h"

#include "uEstadoInterface.h"

namespace {

// Returns a new object built by T::CreateCopia and then changed in place by `converte`, usually a
// unit conversion with FFatores. Each call yields a separate owned copy, so every place that keeps
// the value gets its own object.
template <class T, class F> std::unique_ptr<T> Copia(const T &origem, F converte) {
    auto c = T::CreateCopia(origem);
    converte(*c);
    return c;
}

} // namespace

// With no thermal analysis nothing happens. In layered mode only the zone of FMaterialAtual
// receives the material, and MaterialDefinido is left alone. In single mode the thermal domain,
// the current subdomain (if any) and the stress domain each receive their own converted copy.
void TModelo::AplicaMaterial(const TMaterial &material) {
    if (!FAnalise)
        return;
    // A lambda rather than one copy, because each SetMaterial takes ownership and needs its own
    // object.
    auto copia = [&] {
        return Copia(material, [this](TMaterial &m) { ConverteMaterial(m, FFatores); });
    };
    if (FModo == 1) {
        if (TDominio *z = CamadaAtual())
            z->SetMaterial(copia());
        return;
    }
    FAnalise->GetDominio()->SetMaterial(copia());
    // Set only on the single-domain path; the layered branch above has already returned.
    MaterialDefinido = true;
    if (TDominio *s = SubDominioAtual())
        s->SetMaterial(copia());
    // The stress run takes the material of elements in no subdomain from its own domain.
    FAnaliseTensional->GetDominio().SetMaterial(copia());
}

// Same placement rule as AplicaMaterial, but only the thermal side receives the source; the stress
// analysis is never given it.
void TModelo::AplicaForcaInterna(const TForcaInterna &fonte) {
    if (!FAnalise)
        return;
    auto copia = [&] {
        return Copia(fonte, [this](TForcaInterna &f) { ConverteForcaInterna(f, FFatores); });
    };
    if (FModo == 1) {
        if (TDominio *z = CamadaAtual())
            z->SetFonte(copia());
        return;
    }
    FAnalise->GetDominio()->SetFonte(copia());
    if (TDominio *s = SubDominioAtual())
        s->SetFonte(copia());
}

// One converted copy carrying the currently selected edges goes to a single target. In single mode
// that is the thermal domain. In layered mode it goes to the layers when a line or rectangle tool
// is active, or else to the current stage; with no stage, nothing is added.
void TModelo::AplicaForcaExterna(const TForcaExterna &forca) {
    if (!FAnalise)
        return;
    auto c = TForcaExterna::CreateCopia(forca);
    c->SetArestas(FArestasSelecionadas);
    ConverteForcaExterna(*c, FFatores);
    if (FModo == 0) {
        FAnalise->GetDominio()->AdicionaForcaExterna(*c);
        return;
    }
    // The line ends are world points, and the rectangle flag tells the layers how to read them.
    // This branch needs FCamadas, so without layers it falls through to the current stage.
    if ((FDefineReta || FRetanguloArestasEtapas) && FCamadas) {
        FCamadas->AdicionaForcaExternaEtapas(*c, FRetanguloArestasEtapas, FInicioReta.X,
                                             FInicioReta.Y, FFimReta.X, FFimReta.Y);
    } else if (TDominio *e = EtapaAtual()) {
        e->AdicionaForcaExterna(*c);
    }
}

// Replaces the thermal time axis with a converted copy. The flag is what lets DadoFaltanteTermica
// stop asking for a time axis.
void TModelo::AplicaTempo(const TTempo &tempo) {
    if (!FAnalise)
        return;
    FAnalise->SetTempo(Copia(tempo, [this](TTempo &t) { ConverteTempo(t, FFatores); }));
    TempoDefinido = true;
}

void TModelo::AplicaTempoTensional(const TTempo &tempo) {
    if (!FAnaliseTensional)
        return;
    FAnaliseTensional->SetTempo(Copia(tempo, [this](TTempo &t) { ConverteTempo(t, FFatores); }));
    TempoTensionalDefinido = true;
}

// The settings are stored before anything else, so analyses created later take the same solver.
// They are stored even when no analysis exists yet.
void TModelo::AplicaSolver(const TGradiente &solver, bool gradiente) {
    FSolver = TGradiente::CreateCopia(solver);
    FUsaGradiente = gradiente;
    InstalaSolver();
}

// Each existing analysis gets its own solver object. When the direct solver is chosen, TGauss is
// built from the stored TGradiente settings.
void TModelo::InstalaSolver() {
    auto copia = [&]() -> std::unique_ptr<TGradiente> {
        if (FUsaGradiente)
            return TGradiente::CreateCopia(*FSolver);
        return TGauss::CreateCopia(*FSolver);
    };
    if (FAnalise)
        FAnalise->SetSolver(copia());
    if (FAnaliseTensional)
        FAnaliseTensional->SetSolver(copia());
}

void TModelo::AplicaCondicoesIniciais(double temperatura) {
    if (!FAnalise)
        return;
    // Converted to Celsius before either branch uses it.
    const double t = TemperaturaParaCelsius(FFatores, temperatura);
    if (FModo == 1) {
        // Layered mode sets the initial temperature of the zone numbered FMaterialAtual. The cast
        // relies on the thermal analysis being a TAnaliseCamadas whenever FModo is 1.
        if (CamadaAtual())
            static_cast<TAnaliseCamadas &>(*FAnalise).SetTemperaturaInicialSubDominio(
                FMaterialAtual, t);
        return;
    }
    // In single mode, an empty node selection does nothing and leaves TemperaturaInicial as it
    // was.
    if (FNosSelecionados.GetTamanho() > 0) {
        FAnalise->AplicaTemperaturaInicial(FNosSelecionados, t);
        TemperaturaInicial = t;
    }
}

// Adds prescribed temperatures to the selected nodes on the current stage. The temperature is
// converted to Celsius and the start and end times to hours. With no selection, nothing happens.
void TModelo::AplicaPrescricoes(double temperatura, double inicio, double fim) {
    if (!FAnalise || FNosSelecionados.GetTamanho() == 0)
        return;
    FAnalise->AdicionaPrescricoes(FNosSelecionados, FEtapaAtual,
                                  TemperaturaParaCelsius(FFatores, temperatura),
                                  TempoParaHoras(FFatores, inicio), TempoParaHoras(FFatores, fim));
}

// The own-weight load is created on the first answer and then only switched on or off, so it
// survives LiberaModelo. Its pointer is published to the engine-facing state each time.
void TModelo::AplicaGravidade(bool considera) {
    if (!FPesoProprio)
        FPesoProprio = std::make_unique<TForcaTensional>();
    FPesoProprio->SetAtiva(considera ? 1 : 0);
    Estado().FPesoProprio = FPesoProprio.get();
    // Only a single-domain model with an analysis counts the answer as stress data.
    if (FAnalise && FModo == 0)
        DadosTensionais = true;
}

// Copies the folder, name and extension of each of the three result kinds into the engine-facing
// settings, then marks them as applied.
void TModelo::AplicaArquivosResultado(const TArquivosResultado &a) {
    TConfiguracoes &c = Estado().Configuracoes;
    c.EnderecoTemp = a.EnderecoTemp;
    c.EnderecoDeform = a.EnderecoDeform;
    c.EnderecoTensao = a.EnderecoTensao;
    c.NomeTemp = a.NomeTemp;
    c.NomeDeform = a.NomeDeform;
    c.NomeTensao = a.NomeTensao;
    c.TerminacaoTemp = a.TerminacaoTemp;
    c.TerminacaoDeform = a.TerminacaoDeform;
    c.TerminacaoTensao = a.TerminacaoTensao;
    c.FAplicado = true;
}

void TModelo::AplicaPosicaoTemperaturaDilatacao(int posicao) {
    Estado().PosicaoTemperaturaDilatacao = posicao;
}

// Recomputes whether any creep law is installed in the stress analysis. In layered mode it checks
// every zone; in single mode it checks the domain and then each subdomain, stopping at the first
// law found. With no stress analysis the flag is false.
void TModelo::AtualizaFluenciaAtiva() {
    bool ativa = false;
    if (FAnaliseTensional) {
        if (FModo == 1) {
            const int n = FCamadas ? FCamadas->GetNumZonas() : 0;
            for (int i = 1; i <= n && !ativa; ++i)
                ativa = FAnaliseTensional->GetFluenciaCamada(i) != nullptr;
        } else {
            ativa = FAnaliseTensional->GetDominio().GetFluencia() != nullptr;
            for (int i = 1; i <= FAnaliseTensional->GetNumSubDominios() && !ativa; ++i)
                ativa = FAnaliseTensional->GetSubDominio(i)->GetFluencia() != nullptr;
        }
    }
    Estado().FluenciaAtiva = ativa;
}

// A null argument means the dialog was cancelled: the stress domain or zone loses its law. The
// `copia` lambda dereferences `fluencia`, so it is only called when `fluencia` is non-null.
void TModelo::AplicaFluencia(const TFluencia *fluencia) {
    if (!FAnalise)
        return;
    DadosTensionais = true;
    auto copia = [&] {
        return Copia(*fluencia, [this](TFluencia &f) { ConverteFluencia(f, FFatores); });
    };
    if (FModo == 1) {
        if (CamadaAtual())
            FAnaliseTensional->SetFluenciaCamada(FMaterialAtual, fluencia ? copia() : nullptr);
    } else {
        // In single mode the thermal domain always gets a default-constructed law, even on cancel.
        FAnalise->GetDominio()->SetFluencia(std::make_unique<TFluencia>());
        FAnaliseTensional->GetDominio().SetFluencia(fluencia ? copia() : nullptr);
        // A cancel leaves the current subdomain's law in place; only a given law replaces it.
        if (TDominio *s = SubDominioAtual(); s && fluencia)
            s->SetFluencia(copia());
    }
    AtualizaFluenciaAtiva();
}

void TModelo::AplicaRetracao(const TRetracao *retracao) {
    // A shrinkage law in single mode throws; a null one in single mode just returns below.
    if (FModo != 1 && retracao)
        throw Exception("A retração por secagem só se aplica à análise em camadas.");
    // In layered mode a null law clears the current zone's shrinkage.
    if (FModo != 1 || !FAnaliseTensional || !CamadaAtual())
        return;
    DadosTensionais = true;
    FAnaliseTensional->SetRetracaoCamada(
        FMaterialAtual,
        retracao ? Copia(*retracao, [this](TRetracao &r) { ConverteRetracao(r, FFatores); })
                 : nullptr);
}

// Builds a converted copy of the load on the selected edges and switches it on. It is placed like
// AplicaForcaExterna but on the stress side, and drawn only when it was placed. DadosTensionais is
// set even when no stage takes the load.
void TModelo::AplicaForcaDistribuida(const TForcaTensional &forca) {
    if (!FAnaliseTensional)
        return;
    DadosTensionais = true;
    auto c = TForcaTensional::CreateCopia(forca);
    c->SetArestas(FArestasSelecionadas);
    ConverteForcaTensional(*c, FFatores);
    c->SetAtiva(1);
    if (FModo == 0) {
        FAnaliseTensional->GetDominio().AdicionaForcaTensional(*c);
    } else if ((FDefineReta || FRetanguloArestasEtapas) && FCamadas) {
        FCamadas->AdicionaForcaTensionalEtapas(*c, FRetanguloArestasEtapas, FInicioReta.X,
                                               FInicioReta.Y, FFimReta.X, FFimReta.Y);
    } else if (TDominio *e = EtapaAtual()) {
        e->AdicionaForcaTensional(*c);
    } else {
        return;
    }
    DesenhaForcaDistribuida(*c);
}

// Lengths are converted to metres. Prescribed displacements exist only in single mode; in layered
// mode a displacement request is stored as supports on the current stage.
void TModelo::AplicaVinculos(bool prescritos, bool restricao1, bool restricao2, double valor1,
                             double valor2) {
    if (!FAnaliseTensional || !FMalha || FNosSelecionados.GetTamanho() == 0)
        return;
    DadosTensionais = true;
    const double v1 = ComprimentoParaMetros(FFatores, valor1);
    const double v2 = ComprimentoParaMetros(FFatores, valor2);
    const bool deslocamentos = prescritos && FModo == 0;
    if (deslocamentos)
        FAnaliseTensional->DefineDeslocamentos(FNosSelecionados, v1, v2);
    else
        FAnaliseTensional->AdicionaApoios(FNosSelecionados, restricao1, FEtapaAtual, restricao2, v1,
                                          v2);
    // Only the entries appended by this call are drawn; earlier ones are drawn by DesenhaVinculos
    // on a redraw.
    const std::size_t antes = FVinculos.size();
    for (int i = 1; i <= FNosSelecionados.GetTamanho(); ++i)
        FVinculos.push_back(
            {FEtapaAtual, FNosSelecionados[i], restricao1, restricao2, deslocamentos});
    if (TMalhaPlot *p = Plot())
        for (std::size_t i = antes; i < FVinculos.size(); ++i) {
            const TVinculoDesenhado &v = FVinculos[i];
            // Node numbers outside 1..GetNumNos stay recorded but are not drawn.
            if (v.No < 1 || v.No > FMalha->GetNumNos())
                continue;
            const TNo &no = *FMalha->GetNo(v.No);
            const TPonto pt = p->MundoParaTela(no.X, no.Y);
            if (deslocamentos)
                DesenhaDeslocamento(pt);
            else
                DesenhaApoio(pt, restricao1, restricao2);
        }
    // In layered mode the selection is emptied after use, so the next call needs a new selection.
    if (FModo == 1)
        FNosSelecionados = TVetorInteiro();
}

void TModelo::AplicaDeformacaoInicial(const std::vector<TDeformacaoInicialCamada> &camadas) {
    if (FModo != 1 || !FMalha || !FAnaliseTensional)
        return;
    DadosTensionais = true;
    auto &a = static_cast<TAnaliseCamadasTensional &>(*FAnaliseTensional);
    // Rows beyond FNumEtapas are ignored, and so are stages beyond the rows. Row i-1 of the vector
    // sets stage i.
    const int n = std::min(int(camadas.size()), FNumEtapas);
    for (int i = 1; i <= n; ++i) {
        const TDeformacaoInicialCamada &c = camadas[std::size_t(i - 1)];
        a.SetTemDeformacaoInicial(i, c.Tem);
        // The X and Y values are taken as given; a row without strain leaves them untouched.
        if (c.Tem) {
            a.SetDeformacaoInicialX(i, c.X);
            a.SetDeformacaoInicialY(i, c.Y);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Symbols of supports and loads

void TModelo::DesenhaApoio(const TPonto &p, bool restricao1, bool restricao2) {
    TCanvas &c = *FImagem;
    c.Pen.Color = clBlack;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 1;
    c.Brush.Color = clRed;
    c.Brush.Style = TBrushStyle::bsSolid;
    auto linha = [&](int x1, int y1, int x2, int y2) {
        c.MoveTo(p.X + x1, p.Y + y1);
        c.LineTo(p.X + x2, p.Y + y2);
    };
    if (restricao2) {
        c.Polygon({p, {p.X + 6, p.Y + 6}, {p.X - 6, p.Y + 6}});
        linha(8, 6, -8, 6);
        if (restricao1)
            linha(8, 8, -8, 8);
    } else {
        c.Polygon({p, {p.X - 6, p.Y - 6}, {p.X - 6, p.Y + 6}});
        linha(-6, -8, -6, 8);
        if (restricao1)
            linha(-8, -8, -8, 8);
    }
}

// Redraws the recorded symbols of the current stage, but only for nodes that the stress analysis
// still supports on that stage or still displaces.
void TModelo::DesenhaVinculos(const TMalhaPlot &plot) {
    if (!FAnaliseTensional || FVinculos.empty())
        return;
    // Only what still acts is drawn: "Nova Análise Tensional" lets supports and displacements
    // go, and later ones may hold other nodes.
    const int n = FMalha->GetNumNos();
    // Sized n+1 so that node numbers index the vectors directly from 1.
    std::vector<char> apoiado(std::size_t(n) + 1, 0), deslocado(std::size_t(n) + 1, 0);
    auto marca = [n](std::vector<char> &v, int grau) {
        // Degrees of freedom come in pairs per node: degrees 5 and 6 both give (g+1)/2 = 3, which
        // is node 3. Results outside 1..n are dropped.
        if (const int k = (grau + 1) / 2; k >= 1 && k <= n)
            v[std::size_t(k)] = 1;
    };
    if (const TPrescricoes *apoios = FAnaliseTensional->GetApoios(FEtapaAtual))
        for (int i = 1; i <= apoios->Nos.GetTamanho(); ++i)
            marca(apoiado, apoios->Nos[i]);
    for (int g : FAnaliseTensional->GetGrausPrescritos())
        marca(deslocado, g);
    for (const TVinculoDesenhado &v : FVinculos) {
        if (v.Etapa != FEtapaAtual || v.No < 1 || v.No > n ||
            !(v.Deslocamento ? deslocado : apoiado)[std::size_t(v.No)])
            continue;
        const TNo &no = *FMalha->GetNo(v.No);
        const TPonto pt = plot.MundoParaTela(no.X, no.Y);
        if (v.Deslocamento)
            DesenhaDeslocamento(pt);
        else
            DesenhaApoio(pt, v.Restricao1, v.Restricao2);
    }
}

// The same downward triangle as a restricao2 support, but green on aqua and without base lines.
void TModelo::DesenhaDeslocamento(const TPonto &p) {
    TCanvas &c = *FImagem;
    c.Pen.Color = clGreen;
    c.Pen.Style = TPenStyle::psSolid;
    c.Pen.Width = 1;
    c.Brush.Color = clAqua;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Polygon({p, {p.X + 6, p.Y + 6}, {p.X - 6, p.Y + 6}});
}

// For each edge number in range, draws a 6-pixel navy line between its nodes. It labels the first
// node with q1 and the second with q2, using the load's values after unit conversion. The brush is
// cleared so the text has no background.
void TModelo::DesenhaForcaDistribuida(const TForcaTensional &forca) {
    TMalhaPlot *p = Plot();
    if (!p || !FMalha)
        return;
    TCanvas &c = *FImagem;
    const TVetorInteiro &arestas = forca.GetArestas();
    for (int i = 1; i <= arestas.GetTamanho(); ++i) {
        const int a = arestas[i];
        if (a < 1 || a > FMalha->GetNumArestas())
            continue;
        const TAresta &e = *FMalha->GetAresta(a);
        const TPonto p1 = p->MundoParaTela(e.No1->X, e.No1->Y);
        const TPonto p2 = p->MundoParaTela(e.No2->X, e.No2->Y);
        c.Pen.Color = clNavy;
        c.Pen.Width = 6;
        c.Pen.Style = TPenStyle::psSolid;
        c.MoveTo(p2.X, p2.Y);
        c.LineTo(p1.X, p1.Y);
        c.Pen.Width = 1;
        c.Brush.Style = TBrushStyle::bsClear;
        c.Font.Color = clNavy;
        c.TextOut(p1.X, p1.Y, "q1=" + FloatToStr(forca.GetQy1()));
        c.TextOut(p2.X, p2.Y, "q2=" + FloatToStr(forca.GetQy2()));
    }
}
