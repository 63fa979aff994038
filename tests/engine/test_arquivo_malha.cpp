/*
 * Checks how `TMalha` reads and writes its text files. Domain files hold vertices and edges and
 * are read by `CreateDeArquivo` or `LeGeometria`. Full mesh files are written by `SalvaMalha` and
 * read back by `LeMalhaCompleta` or `LeMalha`. The `ArquivoMalha` fixture gives each test its own
 * temporary folder and resets global state and the decimal separator around it, because several
 * tests switch the separator to a comma. The tests pin the exact written layout, exact round trips
 * of doubles and settings, and error messages that name the file and line. They also check that a
 * failed read keeps what the mesh held and that every cut of a file is either read whole or
 * rejected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "MalhaRetangulo.h"
#include "uEstadoInterface.h"
#include "uLibraryMalhas.h"
#include "uPlataforma.h"

namespace fs = std::filesystem;

namespace {

class ArquivoMalha : public ::testing::Test {
protected:
    void SetUp() override {
        // State is reset in both `SetUp` and `TearDown`, so whatever one test changes cannot leak
        // into the next one.
        ReiniciaEstado();
        SetDecimalSeparator('.');
        // The process id and the test name together keep concurrent runs and different tests from
        // sharing a folder; `TearDown` removes it with everything inside.
        pasta_ = fs::temp_directory_path() /
                 ("malha_test_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(pasta_);
    }
    void TearDown() override {
        fs::remove_all(pasta_);
        SetDecimalSeparator('.');
        ReiniciaEstado();
    }
    std::string Caminho(const std::string &nome) const { return (pasta_ / nome).string(); }
    // Binary mode keeps "\r\n" and raw bytes exactly as written in the test text. The temporary
    // stream is closed at the end of its statement, so the file is complete before the returned
    // path is read.
    std::string Escreve(const std::string &nome, const std::string &texto) const {
        std::ofstream(Caminho(nome), std::ios::binary) << texto;
        return Caminho(nome);
    }
    // Reads the whole file in binary so layouts can be compared byte for byte.
    static std::string Le(const std::string &caminho) {
        std::ifstream f(caminho, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path pasta_;
    // Settings object handed to `SalvaMalha` and `LeMalhaCompleta`; the full read fills it from
    // the file's settings block.
    TConfiguracaoMalha cfg;
};

// A 4.5 x 3 rectangle: four vertices and five edges whose third column is a flag. The diagonal 1-3
// has flag 1 and edge 2 has flag 2, which the first test shows is not read as interior.
const char *kDominio = "[coordenadas de vertices]\n"
                       "4\n"
                       "0 0\n"
                       "4.5 0\n"
                       "4.5 3\n"
                       "0 3\n"
                       "[conectividade arestas]\n"
                       "5\n"
                       "1 2 0\n"
                       "2 3 2\n"
                       "3 4 0\n"
                       "4 1 0\n"
                       "1 3 1\n";

// Triangle mesh of the unit square with one interior diagonal edge.
void MalhaQuadrado(TMalha &m) {
    m.AdicionaVertice(0, 0);
    m.AdicionaVertice(1, 0);
    m.AdicionaVertice(1, 1);
    m.AdicionaVertice(0, 1);
    // Boundary edges 1-2, 2-3, 3-4 and 4-1; for i = 4, i % 4 + 1 wraps to 1.
    for (int i = 1; i <= 4; ++i)
        m.AdicionaArestaNos(i, i % 4 + 1);
    // Edge 5 is the interior diagonal, so the edge section ends with flag 1.
    m.AdicionaAresta(1, 3, true);
    m.AdicionaNo(0, 0);
    m.AdicionaNo(1, 0);
    m.AdicionaNo(1, 1);
    // Node 4 sits at y = 1/3 rather than at vertex 4, so the written coordinate shows the double's
    // full 20-decimal expansion.
    m.AdicionaNo(0, 1.0 / 3.0);
    // The two triangles share nodes 1 and 3, along the diagonal.
    m.AdicionaElemento(1, 2, 3);
    m.AdicionaElemento(1, 3, 4);
}

} // namespace

TEST_F(ArquivoMalha, DomainFileReadsVerticesEdgesAndFlags) {
    auto m = TMalha::CreateDeArquivo(Escreve("d.txt", kDominio));
    EXPECT_EQ(m->NomeArquivo, Caminho("d.txt"));
    ASSERT_EQ(m->GetNumVertices(), 4);
    ASSERT_EQ(m->GetNumArestas(), 5);
    EXPECT_FALSE(m->GetAresta(2)->Interna); // flag 2 is not interior
    EXPECT_TRUE(m->GetAresta(5)->Interna);
    // Edge 4 ("4 1 0") ends at the same vertex object that `GetVertice(1)` returns, not at a copy.
    EXPECT_EQ(m->GetAresta(4)->No2, m->GetVertice(1));
    EXPECT_EQ(m->GetXMax(), 4.5);
    EXPECT_EQ(m->GetYMax(), 3.0);
    // A domain file has no node section, so no nodes are created.
    EXPECT_EQ(m->GetNumNos(), 0);

    // Windows line ends, Windows-1252 titles and odd spacing read the same.
    std::string w = "[coordenadas de v\xe9rtices]\r\n 4 \r\n0\t0\r\n4.5   0\r\n4.5 3\r\n0 3 "
                    "extra\r\n\xc1restas\r\n4\r\n1 2 0\r\n2 3 0\r\n3 4 0\r\n4 1 0";
    // Title lines are skipped whatever their text. Tabs, extra spaces, a trailing token such as
    // "extra" and CRLF line ends do not change the values read.
    auto mw = TMalha::CreateDeArquivo(Escreve("w.txt", w));
    EXPECT_EQ(mw->GetNumVertices(), 4);
    EXPECT_EQ(mw->GetNumArestas(), 4);
    EXPECT_EQ(mw->GetVertice(2)->X, 4.5);

    // A missing file gives an empty domain.
    auto vazio = TMalha::CreateDeArquivo(Caminho("nao_existe.txt"));
    // Unlike `LeMalhaCompleta` and `LeMalha`, `CreateDeArquivo` on a missing file gives an empty
    // domain instead of throwing.
    EXPECT_EQ(vazio->GetNumVertices(), 0);
}

TEST_F(ArquivoMalha, MeshFileLayoutIsExact) {
    TMalha m;
    MalhaQuadrado(m);
    TConfiguracaoMalha &c = cfg;
    c.Exponencial = true;
    c.SetNx(7);
    c.SetNy(3);
    c.PorDmax = false;
    c.Dmax = 0.1;
    // The separator is switched before saving: only the maximum dimension ("0,1") follows it,
    // while coordinates keep '.'.
    SetDecimalSeparator(',');
    m.SalvaMalha(Caminho("m.txt"), cfg);
    // Sections come in this order: nodes, elements, vertices, edges, then a blank line and
    // label/value settings. Coordinates use fixed notation with 20 decimals, and element and edge
    // fields are each followed by two spaces.
    const std::string esperado =
        "[ COORDENADAS DOS NÓS ]\n4\n"
        "   0.00000000000000000000     0.00000000000000000000\n"
        "   1.00000000000000000000     0.00000000000000000000\n"
        "   1.00000000000000000000     1.00000000000000000000\n"
        "   0.00000000000000000000     0.33333333333333331483\n"
        "[ CONECTIVIDADES - ELEMENTOS ]\n2\n1  2  3  \n1  3  4  \n"
        "[coordenadas de vertices]\n4\n"
        "   0.00000000000000000000     0.00000000000000000000\n"
        "   1.00000000000000000000     0.00000000000000000000\n"
        "   1.00000000000000000000     1.00000000000000000000\n"
        "   0.00000000000000000000     1.00000000000000000000\n"
        "[conectividade arestas]\n5\n1  2  0\n2  3  0\n3  4  0\n4  1  0\n1  3  1\n"
        "\nConfigurações da Malha\nDivisões Exponenciais:\nTrue\nNx e Ny:\n7 3\n"
        "Divisões por Dmáx:\nFalse\nDimensão máxima:\n0,1\n";
    EXPECT_EQ(Le(Caminho("m.txt")), esperado);
}

TEST_F(ArquivoMalha, MeshFileRoundTrip) {
    TMalha m;
    MalhaQuadrado(m);
    // A fifth node outside both elements must still survive the round trip.
    m.AdicionaNo(0.123456789012345, -7.25e3);
    TConfiguracaoMalha &c = cfg;
    c.Exponencial = false;
    c.SetNx(12);
    c.SetNy(5);
    c.PorDmax = true;
    c.Dmax = 0.1 + 0.2; // needs 17 digits
    SetDecimalSeparator(',');
    m.SalvaMalha(Caminho("m.txt"), cfg);

    // Settings are reset so that every value checked later must come from the file.
    cfg = TConfiguracaoMalha();
    int avisos = 0;
    // `OnAlteracao` counts change notifications; reading the settings must raise at least two.
    cfg.OnAlteracao = [&] { ++avisos; };
    TMalha r(3, 4);
    r.AdicionaVertice(9, 9); // replaced by the file's domain
    r.LeMalhaCompleta(Caminho("m.txt"), cfg);
    ASSERT_EQ(r.GetNumNos(), m.GetNumNos());
    for (int i = 1; i <= m.GetNumNos(); ++i) {
        // Exact equality holds only because the fixed 20-decimal output keeps enough digits to
        // restore each double.
        EXPECT_EQ(r.GetNo(i)->X, m.GetNo(i)->X) << i;
        EXPECT_EQ(r.GetNo(i)->Y, m.GetNo(i)->Y) << i;
    }
    ASSERT_EQ(r.GetNumElementos(), 2);
    for (int e = 1; e <= 2; ++e)
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(r.GetElemento(e)->GetNo(k)->Numero, m.GetElemento(e)->GetNo(k)->Numero);
    ASSERT_EQ(r.GetNumVertices(), 4);
    ASSERT_EQ(r.GetNumArestas(), 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(r.GetAresta(i)->No1->Numero, m.GetAresta(i)->No1->Numero);
        EXPECT_EQ(r.GetAresta(i)->No2->Numero, m.GetAresta(i)->No2->Numero);
        EXPECT_EQ(r.GetAresta(i)->Interna, m.GetAresta(i)->Interna);
    }
    // Elements came before the edges: no side is recorded.
    EXPECT_EQ(r.GetContorno(1)->GetNumLados(), 0);
    EXPECT_EQ(r.Nx, 3); // the mesh's own divisions stay
    const TConfiguracaoMalha &l = cfg;
    EXPECT_FALSE(l.Exponencial);
    EXPECT_EQ(l.Nx, 12);
    EXPECT_EQ(l.Ny, 5);
    EXPECT_TRUE(l.PorDmax);
    EXPECT_EQ(l.Dmax, 0.1 + 0.2);
    EXPECT_GE(avisos, 2);

    // Written again, the file is byte for byte the same.
    r.SalvaMalha(Caminho("m2.txt"), cfg);
    EXPECT_EQ(Le(Caminho("m2.txt")), Le(Caminho("m.txt")));

    // LeMalha replaces only nodes and elements; the domain stays and sides are recorded.
    TMalha s;
    MalhaQuadrado(s);
    // `LimpaMalha` drops nodes and elements but, as the checks below show, leaves the domain's
    // vertices and edges in place.
    s.LimpaMalha();
    s.LeMalha(Caminho("m.txt"));
    EXPECT_EQ(s.GetNumNos(), 5);
    EXPECT_EQ(s.GetNumElementos(), 2);
    // Here the domain is already present when the elements are read, so one side is recorded on
    // contour 1, unlike the full read above.
    EXPECT_EQ(s.GetContorno(1)->GetNumLados(), 1);
}

TEST_F(ArquivoMalha, HugeCoordinatesReadBack) {
    // Fixed notation with 20 decimals makes lines of hundreds of characters: the readers take
    // whatever the writer writes.
    TMalha m;
    // The third value is the largest finite double, whose fixed form runs to over 300 digits
    // before the decimal point.
    const double grandes[] = {1e100, -3.5e150, 1.7976931348623157e308, -2.5e307};
    m.AdicionaNo(grandes[0], grandes[1]);
    m.AdicionaNo(grandes[2], grandes[3]);
    m.AdicionaVertice(grandes[1], grandes[2]);
    m.AdicionaVertice(0, grandes[3]);
    m.AdicionaArestaNos(1, 2);
    m.SalvaMalha(Caminho("g.txt"), cfg);

    TMalha r;
    r.LeMalhaCompleta(Caminho("g.txt"), cfg);
    ASSERT_EQ(r.GetNumNos(), 2);
    EXPECT_EQ(r.GetNo(1)->X, grandes[0]);
    EXPECT_EQ(r.GetNo(1)->Y, grandes[1]);
    EXPECT_EQ(r.GetNo(2)->X, grandes[2]);
    EXPECT_EQ(r.GetNo(2)->Y, grandes[3]);
    ASSERT_EQ(r.GetNumVertices(), 2);
    EXPECT_EQ(r.GetVertice(1)->X, grandes[1]);
    EXPECT_EQ(r.GetVertice(2)->Y, grandes[3]);
    EXPECT_EQ(r.GetNumArestas(), 1);

    // The same lines as a domain file.
    std::string t = Le(Caminho("g.txt"));
    TMalha d;
    // The vertex and edge sections of a mesh file are also a valid domain file; `LeGeometria`
    // reads from `NomeArquivo`.
    d.NomeArquivo = Escreve("d.txt", t.substr(t.find("[coordenadas de vertices]")));
    d.LeGeometria();
    ASSERT_EQ(d.GetNumVertices(), 2);
    EXPECT_EQ(d.GetVertice(1)->Y, grandes[2]);
}

TEST_F(ArquivoMalha, SettingsLinesAndEmptyMesh) {
    TMalha m;
    m.AdicionaVertice(0, 0);
    m.SalvaMalha(Caminho("vazia.txt"), cfg);
    std::string t = Le(Caminho("vazia.txt"));
    // An empty element section is written as count 0, followed directly by the vertex title.
    EXPECT_NE(t.find("[ CONECTIVIDADES - ELEMENTOS ]\n0\n[coordenadas"), std::string::npos);

    // The single-letter titles show that titles are not checked. After the blank line comes a
    // settings title, then label lines each followed by a value: "true" for exponential, "4 6" for
    // the divisions, "True" for `PorDmax` and "1.5" for the maximum dimension.
    std::string texto = "n\n0\ne\n0\nv\n0\na\n0\n\nC\nD\ntrue\nN\n4 6\nP\nTrue\nM\n1.5\n";
    cfg.Exponencial = true;
    TMalha r;
    r.LeMalhaCompleta(Escreve("s.txt", texto), cfg);
    EXPECT_FALSE(cfg.Exponencial); // "true" is not "True"
    EXPECT_TRUE(cfg.PorDmax);
    EXPECT_EQ(cfg.Nx, 4);
    EXPECT_EQ(cfg.Ny, 6);
    EXPECT_EQ(cfg.Dmax, 1.5);
    // The maximum dimension follows the locale's separator when read.
    SetDecimalSeparator(',');
    // With ',' as separator, "1.5" no longer parses as the maximum dimension and the read throws.
    EXPECT_THROW(r.LeMalhaCompleta(Caminho("s.txt"), cfg), EInOutError);
}

TEST_F(ArquivoMalha, BadInputNamesFileAndLine) {
    // Returns the message of the `EInOutError` thrown by `LeGeometria` on the given text, or "no
    // error" if nothing is thrown.
    auto erro = [&](const std::string &texto) -> std::string {
        std::string c = Escreve("e.txt", texto);
        TMalha m;
        m.NomeArquivo = c;
        try {
            m.LeGeometria();
        } catch (const EInOutError &e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_NE(erro("t\n-1\n").find("e.txt, linha 2"), std::string::npos);
    EXPECT_NE(erro("t\n3\n0 0\n").find("linha 2"), std::string::npos); // more than the file holds
    // A count this large is reported as out of range rather than read until the file runs out.
    EXPECT_NE(erro("t\n1000000000\n0 0\n").find("fora do intervalo"), std::string::npos);
    EXPECT_NE(erro("t\nx\n").find("linha 2"), std::string::npos);
    // The message quotes the token that failed to parse.
    EXPECT_NE(erro("t\n2\n0 0\n1 a\n").find("linha 4: 'a'"), std::string::npos);
    EXPECT_NE(erro("t\n2\n0 0\n1          \n").find("linha 4: esperavam-se dois números"),
              std::string::npos);
    // With '.' as separator, "1,5" is not a number, so coordinates follow the current separator.
    EXPECT_NE(erro("t\n2\n0 0\n1,5 0\n").find("linha 4"), std::string::npos);
    // With only one vertex, an edge naming vertex 2 is rejected on its line; vertex 0 is rejected
    // the same way.
    EXPECT_NE(erro("t\n1\n0 0\na\n1\n1 2 0\n").find("linha 6: número de vértice 2"),
              std::string::npos);
    EXPECT_NE(erro("t\n1\n0 0\na\n1\n0 1 0\n").find("linha 6"), std::string::npos);
    // A file ending before the edge section reports an unexpected end at the line after the last
    // one.
    EXPECT_NE(erro("t\n1\n0 0\n").find("linha 3: fim inesperado"), std::string::npos);

    // What was read before the error stays.
    TMalha m;
    // The edge names vertex 9 after two vertices: the read throws, but both vertices stay.
    m.NomeArquivo = Escreve("p.txt", "t\n2\n0 0\n1 0\na\n1\n1 9 0\n");
    EXPECT_THROW(m.LeGeometria(), EInOutError);
    EXPECT_EQ(m.GetNumVertices(), 2);

    TMalha n;
    // Both full-file readers throw on a missing file.
    EXPECT_THROW(n.LeMalhaCompleta(Caminho("nao_existe.txt"), cfg), EInOutError);
    EXPECT_THROW(n.LeMalha(Caminho("nao_existe.txt")), EInOutError);
    // Element lines naming a node outside 1..count, or a file cut short: the mesh read before
    // stays whole.
    n.LeMalha(Escreve("bom.txt", "n\n3\n0 0\n1 0\n0 1\ne\n1\n1 2 3\n"));
    // The bad files are: an element using node 2 when there is 1 node, an element count with no
    // element line, and a file with no element section.
    for (const char *texto :
         {"n\n1\n0 0\ne\n1\n1 1 2\n", "n\n3\n0 0\n1 0\n0 1\ne\n1\n", "n\n3\n0 0\n1 0\n"}) {
        EXPECT_THROW(n.LeMalha(Escreve("el.txt", texto)), EInOutError) << texto;
        EXPECT_EQ(n.GetNumNos(), 3) << texto;
        EXPECT_EQ(n.GetNumElementos(), 1) << texto;
    }
    // A folder that does not exist cannot take a file.
    EXPECT_THROW(n.SalvaMalha(Caminho("falta/m.txt"), cfg), EInOutError);
}

TEST_F(ArquivoMalha, RepeatedVertexIsRefusedAndAFailedFullReadChangesNothing) {
    // Vertex 3 repeats vertex 2: dropped, it would make edge 2-3 join other corners.
    TMalha d;
    d.NomeArquivo = Escreve("rep.txt", "v\n4\n0 0\n2 0\n2 0\n0 1\na\n4\n1 2 0\n2 3 0\n"
                                       "3 4 0\n4 1 0\n");
    try {
        d.LeGeometria();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_NE(std::string(e.what()).find("rep.txt, linha 5: vértice repetido"),
                  std::string::npos)
            << e.what();
    }

    TMalha m;
    MalhaQuadrado(m);
    m.SalvaMalha(Caminho("m.txt"), cfg);
    TConfiguracaoMalha &c = cfg;
    const std::string texto = Le(Caminho("m.txt"));
    TMalha r;
    r.LeMalhaCompleta(Caminho("m.txt"), cfg);
    const int nos = r.GetNumNos(), elementos = r.GetNumElementos(), vertices = r.GetNumVertices();
    // `Dmax` is changed after the good read so that its survival proves the failed read took no
    // settings.
    c.Dmax = 7.0;
    // One node, no element, the square's vertices and edges, and no settings block.
    const std::size_t v = texto.find("[coord"), fim = texto.find("Configura");
    // The cut file holds one node, zero elements, the square's vertices and edges, and no settings
    // block.
    const std::string cortado = "n\n1\n5 5\ne\n0\n" + texto.substr(v, fim - v);
    EXPECT_THROW(r.LeMalhaCompleta(Escreve("c.txt", cortado), cfg), EInOutError);
    EXPECT_EQ(r.GetNumNos(), nos);
    EXPECT_EQ(r.GetNumElementos(), elementos);
    EXPECT_EQ(r.GetNumVertices(), vertices);
    EXPECT_EQ(c.Dmax, 7.0);
    // After the failed read, element nodes still point to the mesh's own node objects, found again
    // through their numbers.
    EXPECT_EQ(r.GetElemento(1)->GetNo(1), r.GetNo(r.GetElemento(1)->GetNo(1)->Numero));
}

TEST_F(ArquivoMalha, FullReadTakesTheLimitsOfTheFileDomain) {
    // A 2 x 1 rectangle read into a fresh mesh and into one that held another domain.
    TMalha m;
    PreencheRetangulo(m, Uniforme(2, 2), 1, 1);
    m.SalvaMalha(Caminho("r.txt"), cfg);
    for (bool outro : {false, true}) {
        TMalha r;
        if (outro) {
            r.AdicionaVertice(-5, 9);
            r.AdicionaVertice(30, 40);
            // Limits are computed for another domain first, so the full read must replace them
            // rather than keep them.
            r.CalculaLimites();
        }
        r.LeMalhaCompleta(Caminho("r.txt"), cfg);
        EXPECT_EQ(r.GetXMin(), 0.0) << outro;
        EXPECT_EQ(r.GetXMax(), 2.0) << outro;
        EXPECT_EQ(r.GetYMin(), 0.0) << outro;
        EXPECT_EQ(r.GetYMax(), 1.0) << outro;
        EXPECT_EQ(r.GetXCentro(), 1.0) << outro;
        EXPECT_EQ(r.GetYCentro(), 0.5) << outro;
        // `PontoFora` follows the domain read from the file: x = 2.5 is past its right side at x =
        // 2.
        EXPECT_FALSE(r.PontoFora(1.5, 0.5)) << outro;
        EXPECT_TRUE(r.PontoFora(2.5, 0.5)) << outro;
    }
}

TEST_F(ArquivoMalha, EveryTruncationIsReadOrRejected) {
    TMalha m;
    MalhaQuadrado(m);
    m.SalvaMalha(Caminho("m.txt"), cfg);
    const std::string malha = Le(Caminho("m.txt"));
    const std::string dominio = kDominio;
    int completos = 0;
    // Every prefix length is tried, from the empty file up to the whole file.
    for (std::size_t n = 0; n <= malha.size(); ++n) {
        std::string c = Escreve("t.txt", malha.substr(0, n));
        TMalha r;
        try {
            r.LeMalhaCompleta(c, cfg);
            ++completos;
            // A full read that succeeds must hold both elements, never a partial mesh.
            EXPECT_EQ(r.GetNumElementos(), 2);
        } catch (const EInOutError &) {
        }
        TMalha s;
        try {
            // Only checked not to crash or throw anything other than `EInOutError` on a cut file.
            s.LeMalha(c);
        } catch (const EInOutError &) {
        }
    }
    // Only cuts inside the last line "0.25" can still read a number there: "0", "0.",
    // "0.2", "0.25" and the whole file.
    EXPECT_EQ(completos, 5);
    // A domain prefix either reads all five edges or throws, having kept at most five edges.
    for (std::size_t n = 0; n <= dominio.size(); ++n) {
        TMalha r;
        r.NomeArquivo = Escreve("t.txt", dominio.substr(0, n));
        try {
            r.LeGeometria();
            EXPECT_EQ(r.GetNumArestas(), 5);
        } catch (const EInOutError &) {
            EXPECT_LE(r.GetNumArestas(), 5);
        }
    }
}
