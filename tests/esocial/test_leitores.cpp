// The readers of the returned events on a real database: the S-5011 per establishment, incidence,
// category and revenue code; the S-5002/S-5012 load with repeated CPFs and the per-CPF comparison; the
// import that refuses what is not an event of the company and stores nothing then.
#include "GeradorEventos.h"

#include "esocial/uArquivoESocial.h"
#include "esocial/uRelatorioTotalizador.h"
#include "platform/Exceptions.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <fstream>

namespace folha::test {
namespace {

Currency D(const char *s) { return *Currency::Parse(s); }

class LeitoresTest : public DatabaseTest {
protected:
    LeitoresTest() {
        Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (1, 'Empresa Teste', '12.345.678/0001-95')");
        Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODMATRIZ) values (2, 'Filial Teste', "
             "'12.345.678/0002-76', 1)");
        Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (5, 'Outra', '98.765.432/0001-98')");
    }
    //! Writes the documents and imports them as processed events of company 1.
    std::vector<TArquivoImportado> Importa(const std::vector<std::string> &xmls, int empresa = 1) {
        std::vector<std::string> arquivos;
        for (const std::string &x : xmls) {
            arquivos.push_back(TestDatabase::ScratchPath("evento" + std::to_string(++n) + ".xml"));
            std::ofstream(arquivos.back(), std::ios::binary) << x;
        }
        return ImportaEventos(arquivos, empresa);
    }
    int n = 0;
};

EstabS5011 Estab(const std::string &nr, std::vector<BaseRemun> bases, std::vector<std::pair<int, Currency>> cr = {}) {
    EstabS5011 e;
    e.nrInsc = nr;
    e.aliqRat = "3";
    e.fap = "0.9500";
    e.aliqRatAjust = "2.8500";
    e.bases = std::move(bases);
    e.infoCREstab = std::move(cr);
    return e;
}

BaseRemun Base(int categ, const char *bc00, int incid = 1, const char *va = "0") {
    BaseRemun b;
    b.codCateg = categ;
    b.indIncid = incid;
    b.vrBcCp00 = D(bc00);
    b.vrBcCp00VA = D(va);
    return b;
}

const std::string Matriz = "12345678000195", Filial = "12345678000276";

// One establishment's bases per incidence and category: employees and temporary workers take the employer,
// RAT and other-entities bases; apprentices' (107/108) employer base loses vrBcCp00VA and their RAT base
// keeps it; incidence 9 reaches only the other entities; a cooperative's 734 is no contributor base.
TEST_F(LeitoresTest, S5011BasesPerIncidenceAndCategory) {
    struct Caso {
        const char *nome;
        std::vector<BaseRemun> bases;
        std::string indCoop;
        const char *colab, *rat, *terceiros, *empregadores;
    } casos[] = {
        {"empregado", {Base(101, "10000.00")}, "", "10000", "10000", "10000", "0"},
        // 2,000.00 - 500.00 of the 107's own employer base; RAT 2,000.00 whole.
        {"aprendiz 107",
         {Base(101, "10000.00"), Base(107, "2000.00", 1, "500.00")},
         "",
         "11500",
         "12000",
         "11500",
         "0"},
        {"incidencia 9", {Base(101, "1000.00", 9)}, "", "0", "0", "1000", "0"},
        {"contribuinte individual", {Base(701, "3000.00")}, "", "0", "0", "0", "3000"},
        {"cooperado 734 de cooperativa", {Base(734, "800.00")}, "1", "0", "0", "0", "0"},
        {"cooperado 734 sem cooperativa", {Base(734, "800.00")}, "0", "0", "0", "0", "800"},
        {"categoria de fora dos grupos", {Base(999, "700.00")}, "", "0", "0", "0", "0"},
    };
    for (const Caso &c : casos) {
        Exec("delete from QRH_ESOCIAL_TARQUIVO");
        EventoS5011 e;
        e.nrInscEmpregador = "12345678";
        e.indCoop = c.indCoop;
        e.estabs = {Estab(Matriz, c.bases)};
        Importa({XmlS5011(e)});
        TComponent dono(nullptr);
        TRelatorio r(&dono, 1, 202601, nullptr, true);
        r.pMontaEstabelecimentoESocial();
        ASSERT_EQ(r.EstabelecimentosESocial().count("4." + Matriz), 1u) << c.nome;
        const TEstabelecimento &s = *r.EstabelecimentosESocial().at("4." + Matriz);
        EXPECT_EQ(s.FPatronal.FColaboradores.FBase, D(c.colab)) << c.nome;
        EXPECT_EQ(s.FPatronal.FRAT.FBase, D(c.rat)) << c.nome;
        EXPECT_EQ(s.FPatronal.FTerceiros.FBase, D(c.terceiros)) << c.nome;
        EXPECT_EQ(s.FPatronal.FEmpregadores.FBase, D(c.empregadores)) << c.nome;
        EXPECT_EQ(s.FCNAE, D("3"));
        EXPECT_EQ(s.FFAP, D("0.95"));
        EXPECT_EQ(s.FPatronal.FRAT.FPercentual, D("2.85"));
    }
}

// Revenue codes of an establishment and of the taxpayer, monthly and annual.
TEST_F(LeitoresTest, S5011RevenueCodesByGroup) {
    EventoS5011 e;
    e.nrInscEmpregador = "12345678";
    e.estabs = {Estab(Matriz, {Base(101, "10000.00")},
                      {{113801, D("2000.00")},
                       {164601, D("285.00")},
                       {117001, D("250.00")},
                       {117601, D("20.00")},
                       {121802, D("15.00")},
                       {165601, D("30.00")},
                       {114501, D("40.00")},
                       {999999, D("1.00")}})};
    e.infoCRContrib = {{108201, D("1000.00")},
                       {113801, D("2000.00")},
                       {164601, D("285.00")},
                       {109901, D("110.00")},
                       {121802, D("15.00")}};
    for (bool mensal : {true, false}) {
        Exec("delete from QRH_ESOCIAL_TARQUIVO");
        e.perApur = mensal ? "2026-01" : "2025";
        Importa({XmlS5011(e)});
        TComponent dono(nullptr);
        TRelatorio r(&dono, 1, mensal ? 202601 : 202513, nullptr, mensal);
        r.pMontaEstabelecimentoESocial();
        ASSERT_EQ(r.EstabelecimentosESocial().size(), 1u);
        const TEstabelecimento &s = *r.EstabelecimentosESocial().begin()->second;
        EXPECT_EQ(s.FPatronal.FColaboradores.FValorComPercentual, D("2000"));
        EXPECT_EQ(s.FPatronal.FRAT.FValorComPercentual, D("285"));
        EXPECT_EQ(s.FPatronal.FTerceiros.FSalEdu, D("250"));
        EXPECT_EQ(s.FPatronal.FTerceiros.FSalEduCodReceita, 117001);
        EXPECT_EQ(s.FPatronal.FTerceiros.FIncraCodReceita, 117601);
        EXPECT_EQ(s.FOutrasEntidades, D("15"));
        // Rural acquisitions are read in monthly runs only; the sale of own production in both.
        EXPECT_EQ(s.FNotasFunruralPF.FPatronal, mensal ? D("30") : Currency()) << mensal;
        EXPECT_EQ(s.FComercializacaoRural, D("40"));
        // Every code adds to the establishment's total, also one outside every group.
        EXPECT_EQ(s.FTotalAPagar, D("2641"));
        EXPECT_EQ(r.FTotalOutrasEntidadesEFundosESocial, D("270"));
        // Company level: 1,000.00 employees' and 110.00 contributors' own shares; 2,285.00 employer.
        EXPECT_EQ(r.FTotalSeguradosESocial, D("1110"));
        EXPECT_EQ(r.FTotalPatronalESocial, D("2285"));
        EXPECT_EQ(r.FTotalGeralESocial, D("3410"));
        // The taxpayer's line repeats the establishment's code: counted once.
        EXPECT_EQ(r.FTotalTerceirosOutrosESocial, D("15")) << mensal;
        EXPECT_EQ(r.TotalEstabelecimentoESocial().FOutrasEntidades, Currency()) << mensal;
    }
}

// Two establishments of one registration number accumulate into one; an establishment whose first tax
// allocation is FPAS 868 is left out while its deductions reach the totals; family allowance and maternity
// are deducted.
TEST_F(LeitoresTest, S5011EstablishmentsRepeatedAndLeftOut) {
    EventoS5011 e;
    e.nrInscEmpregador = "12345678";
    BaseRemun comFamilia = Base(101, "1000.00");
    comFamilia.vrSalFam = D("65.00");
    comFamilia.vrSalMat = D("1500.00");
    EstabS5011 fora = Estab("12345678000357", {comFamilia});
    fora.fpas = 868;
    e.estabs = {Estab(Matriz, {Base(101, "1000.00")}), Estab(Matriz, {comFamilia}), fora};
    Importa({XmlS5011(e)});
    TComponent dono(nullptr);
    TRelatorio r(&dono, 1, 202601, nullptr, true);
    r.pMontaEstabelecimentoESocial();
    ASSERT_EQ(r.EstabelecimentosESocial().size(), 1u);
    const TEstabelecimento &s = *r.EstabelecimentosESocial().at("4." + Matriz);
    EXPECT_EQ(s.FPatronal.FColaboradores.FBase, D("2000"));
    EXPECT_EQ(s.FSalarioFamilia, D("65"));
    EXPECT_EQ(s.GetTotalDeducao(), D("1565"));
    // 65.00 + 65.00 of both establishments, the one left out included.
    EXPECT_EQ(r.FTotalSalarioFamiliaESocial, D("130"));
    EXPECT_EQ(r.FTotalGeralESocial, D("-3130"));
    EXPECT_EQ(r.OrdemEstab().count("4.12345678000357"), 1u);
}

// The IRRF events: the latest document of each worker counts, a repeated demonstrative is not added twice,
// the S-5012 total is kept, and each CPF whose amounts differ from the payroll gives one attention line.
TEST_F(LeitoresTest, S5002RepeatedCpfsAndThePerCpfComparison) {
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDCPFCOL) values (1, 7, 'Ana', "
         "'2020-01-01', '111.444.777-35')");
    Exec("insert into QRH_EMP_TCOLCON (BDCODEMP, BDCODCOL, BDNOMCOL, BDDATAADMCOL, BDCPFCOL) values (1, 8, 'Bia', "
         "'2020-01-01', '222.333.444-05')");
    auto s5002 = [](const char *cpf, const char *base, const char *ir, int documentos) {
        EventoS5002 e;
        e.nrInscEmpregador = "12345678";
        e.cpfBenef = cpf;
        DmDev d;
        d.infoIR = {{11, D(base)}, {31, D(ir)}};
        for (int i = 0; i < documentos; ++i)
            e.dmDev.push_back(d);
        return XmlS5002(e);
    };
    EventoS5012 t;
    t.nrInscEmpregador = "12345678";
    t.infoCRMen = {{"056107", D("380.00")}};
    // An earlier document of 111... is replaced by the later one; the later repeats its demonstrative.
    Importa({s5002("11144477735", "9999.00", "9.99", 1)});
    Importa({s5002("11144477735", "5000.00", "300.00", 2), s5002("22233344405", "2000.00", "80.00", 1), XmlS5012(t)});
    TComponent dono(nullptr);
    TInconsistencias_JOV lista;
    TRelatorio r(&dono, 1, 202601, &lista, true);
    r.SetModeloTotalizador(2);
    r.FDIFIRRF_Individual = std::make_unique<TControlaDif5012_Individual>();
    // The payroll withheld 300.00 of 111... and 75.00 of 222...
    r.FDIFIRRF_Individual->AddValorTolvo(1, 7, false, "111.444.777-35", D("5000"), D("300"));
    r.FDIFIRRF_Individual->AddValorTolvo(1, 8, false, "222.333.444-05", D("2000"), D("75"));
    r.pMontaEstabelecimentoESocial_5012(TRelatorio::BuscaCodFiliasPara5012(1));
    EXPECT_EQ(r.FBaseColabESocialIRRF, D("7000"));
    EXPECT_EQ(r.FValorColabESocialIRRF, D("380"));
    EXPECT_EQ(r.FTotalValorESocialIRRF, D("380"));
    EXPECT_EQ(LinhasDe("select BDCPF, BDCATEG, BDBASE, BDVALOR from QRH_ESOCIAL_INFOIRRF_5002 where BDCATEG = 0 and "
                       "BDVALOR <> 0 order by BDCPF"),
              (std::vector<std::string>{"111.444.777-35|0|0|300", "222.333.444-05|0|0|80"}));
    EXPECT_EQ(LinhasDe("select BDVALOR from QRH_ESOCIAL_INFOIRRF_5012"), std::vector<std::string>{"380"});
    // The mark is gone: a second run reads the work tables as they are.
    EXPECT_EQ(LinhasDe("select count(*) from QRH_ESOCIAL_INFOIRRF_CHECK"), std::vector<std::string>{"0"});
    r.FDIFIRRF_Individual->execute(&lista);
    ASSERT_EQ(lista.Count(), 1) << (lista.Count() ? lista.GetItem(0).Texto : "");
    EXPECT_EQ(lista.GetItem(0).Texto,
              "Foi identificado diferença no valor de IR (Tolvo x eSocial) para o CPF: "
              "222.333.444-05. Verifique os cálculos e o evento S-5002. Empresa: 1 Colaborador: 8");
}

TEST(ComparacaoCPF, MessagesByCase) {
    struct Caso {
        const char *nome;
        bool folha, esocial;
        const char *baseF, *irF, *baseE, *irE, *texto;
    } casos[] = {
        {"sem evento", true, false, "1000", "50", "0", "0", "Não foi localizado evento S-5002 nessa referência"},
        {"folha sem IR e sem evento", true, false, "1000", "0", "0", "0", "Foi identificado diferença na base de IR"},
        {"só no eSocial", false, true, "0", "0", "1000", "50", "Foi identificado diferença no valor de IR"},
        {"iguais", true, true, "1000", "50", "1000", "50", nullptr},
        {"só a base", true, true, "1000", "50", "1100", "50", "Foi identificado diferença na base de IR"},
        // A negative payroll base is not added; the value always is.
        {"base negativa", true, true, "-10", "50", "0", "50", nullptr},
    };
    for (const Caso &c : casos) {
        TControlaDif5012_Individual d;
        if (c.folha)
            d.AddValorTolvo(1, 3, false, "111.444.777-35", D(c.baseF), D(c.irF));
        if (c.esocial)
            d.AddValoreSocial(1, 3, false, "111.444.777-35", D(c.baseE), D(c.irE));
        TInconsistencias_JOV l;
        d.execute(&l);
        if (!c.texto)
            EXPECT_EQ(l.Count(), 0) << c.nome;
        else {
            ASSERT_EQ(l.Count(), 1) << c.nome;
            EXPECT_EQ(l.GetItem(0).Texto.rfind(c.texto, 0), 0u) << c.nome << ": " << l.GetItem(0).Texto;
        }
    }
}

TEST_F(LeitoresTest, ImportRefusesWhatIsNotAnEventOfTheCompany) {
    EventoS5011 e;
    e.nrInscEmpregador = "12345678";
    e.estabs = {Estab(Matriz, {Base(101, "1000.00")})};
    EventoS5011 outra = e;
    outra.nrInscEmpregador = "98765432";
    struct Caso {
        const char *nome;
        std::string xml;
        int empresa;
        const char *mensagem;
    } casos[] = {
        {"não é XML", "isto não é xml <", 1, "não é um XML válido"},
        {"outro evento", "<eSocial><evtRemun/></eSocial>", 1, "não é um evento S-5002, S-5011 ou S-5012"},
        {"empresa de outro", XmlS5011(outra), 1, "não pertence à empresa 1"},
        {"sem período", "<eSocial><evtCS><ideEmpregador><nrInsc>12345678</nrInsc></ideEmpregador></evtCS></eSocial>", 1,
         "perApur"},
    };
    for (const Caso &c : casos) {
        // A good file before the bad one is not stored either.
        try {
            Importa({XmlS5011(e), c.xml}, c.empresa);
            ADD_FAILURE() << c.nome;
        } catch (const EDadosInvalidos &x) {
            EXPECT_NE(std::string(x.what()).find(c.mensagem), std::string::npos) << c.nome << ": " << x.what();
        }
        EXPECT_EQ(LinhasDe("select count(*) from QRH_ESOCIAL_TARQUIVO"), std::vector<std::string>{"0"}) << c.nome;
    }
    // A branch's own registration number belongs to the head office's company; the stored XML reads back.
    EventoS5011 filial = e;
    filial.estabs = {Estab(Filial, {Base(101, "1.00")})};
    const auto i = Importa({XmlS5011(filial)}, 0);
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].FCodEmp, 1);
    EXPECT_EQ(i[0].FEvento.FEvento, "S-5011");
    EXPECT_EQ(i[0].FEvento.FReferencia, 202601);
    const auto blob = ConexaoAtual()->Query("select BDXML from QRH_ESOCIAL_TARQUIVO_XML");
    EXPECT_EQ(UnZipBlob(blob.rows.at(0).at(0).AsString()), XmlS5011(filial));
}

} // namespace
} // namespace folha::test
