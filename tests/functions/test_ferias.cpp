// Vacation and vouchers in the payroll of January 2026 for employee 1 of the demo (monthly, admitted
// 02/04/2012): whether the vacation paid in the month must be complemented, the vacation items of the
// month, the vacation days to complement with the days of their averages, and the voucher launches.
// The readers are built here as the calculation would load them.
#include "functions/FuncoesTeste.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace folha::test {
namespace {

using Campo = std::pair<const char *, Variant>;

//! A reader in memory whose columns are declared by its first row.
class Leitor {
public:
    void Linha(std::initializer_list<Campo> prCampos) {
        if (dao->FieldCount() == 0)
            for (const auto &[nome, valor] : prCampos)
                dao->AddFieldDef(nome, valor.Type());
        dao->Append();
        for (const auto &[nome, valor] : prCampos)
            dao->FN(nome) = valor;
        dao->Post();
    }
    void Limpa() { dao = Novo(); }
    //! The reader, or nil while it has no rows.
    TDAOFactory *Dao() const { return dao->FieldCount() > 0 ? dao.get() : nullptr; }

private:
    static std::unique_ptr<TDAOFactory> Novo() {
        return std::make_unique<TDAOFactory>(nullptr, "", "", "", TDataBaseType::dtFireBird, TPostType::tpMemory);
    }
    std::unique_ptr<TDAOFactory> dao = Novo();
};

Variant Texto(const char *prTexto) { return Variant(std::string(prTexto)); }

class FeriasTest : public FuncoesTest {
protected:
    //! The interpreter of an employee in January 2026 with this test's readers.
    void Inicia(int prCol = 1) {
        Prepara("BDCODCOL = " + std::to_string(prCol), 202601);
        Liga();
    }
    //! Hands the readers to the interpreter and forgets what it computed.
    void Liga() {
        p->FListaForm.Clear();
        p->FLPAquCompFerias.clear();
        if (ferias.Dao())
            p->SetDaoFer(ferias.Dao());
        p->FDAOFerRef = ferRef.Dao();
        p->FDAOVerbaRFeProprio = verbas.Dao();
        p->FDAOApValeRef = valRef.Dao();
        p->FDAOApValeTrans = valTrans.Dao();
    }
    //! A vacation of the employee enjoyed from 05/01/2026 to 24/01/2026, calculated on a salary base.
    void Ferias(int prCol, int prCodFe, TDateTime prAquis, const char *prSalBase) {
        ferias.Linha({{"BDCODEMP", Variant(1)},
                      {"BDCODCOL", Variant(prCol)},
                      {"BDINIPERAQUISFE", Variant(prAquis)},
                      {"BDCODFE", Variant(prCodFe)},
                      {"BDSALBASEFE", Variant(Brl(prSalBase))},
                      {"BDINIPERGOZOFE", Variant(TDateTime::EncodeDate(2026, 1, 5))},
                      {"BDFIMPERGOZOFE", Variant(TDateTime::EncodeDate(2026, 1, 24))},
                      {"BDREFPAGABOFE", Variant(0)},
                      {"BDVALSALMINVIGENTE", Variant(Currency())}});
    }
    //! A vacation item of a reference month.
    void Verba(int prCol, int prCodVer, int prRef, TDateTime prAquis, int prCodFe, const char *prRefAux,
               const char *prValor, const char *prClasse = "3.001.0.0", const char *prIgnVal = "FALSE",
               int prTempoServ = -1) {
        verbas.Linha({{"BDCODEMP", Variant(1)},
                      {"BDCODCOL", Variant(prCol)},
                      {"BDCODVER", Variant(prCodVer)},
                      {"BDREFFE", Variant(prRef)},
                      {"BDINIPERAQUISFE", Variant(prAquis)},
                      {"BDCODFE", Variant(prCodFe)},
                      {"BDREFVRFE", Variant(Brl(prRefAux))},
                      {"BDREFAUXVRFE", Variant(Brl(prRefAux))},
                      {"BDVALVRFE", Variant(Brl(prValor))},
                      {"BDIGNREFVRFE", Texto("FALSE")},
                      {"BDIGNVALVRFE", Texto(prIgnVal)},
                      {"BDTEMPOSERVFE", Variant(prTempoServ)},
                      {"BDCLAVER", Texto(prClasse)}});
    }
    void Referencia(TDateTime prAquis, int prCodFe, int prRef, int prDiasFer, int prDiasAbo) {
        ferRef.Linha({{"BDCODEMP", Variant(1)},
                      {"BDCODCOL", Variant(1)},
                      {"BDINIPERAQUISFE", Variant(prAquis)},
                      {"BDCODFE", Variant(prCodFe)},
                      {"BDREFFE", Variant(prRef)},
                      {"BDDIASFERFE", Variant(Currency::FromUnits(prDiasFer))},
                      {"BDDIASABOFE", Variant(Currency::FromUnits(prDiasAbo))}});
    }

    Leitor ferias, ferRef, verbas, valRef, valTrans;
};

const TDateTime Aquis2024 = TDateTime::EncodeDate(2024, 4, 2), Aquis2025 = TDateTime::EncodeDate(2025, 4, 2);

TEST_F(FeriasTest, AVacationCalculatedOnALowerSalaryIsComplemented) {
    Ferias(1, 1, Aquis2024, "3000");
    Verba(1, 30, 202601, Aquis2024, 1, "20", "2000");
    Inicia();
    EXPECT_TRUE(p->GetTemComplementoFerias());
    EXPECT_EQ(p->FLPAquCompFerias, std::vector<std::string>{"02/04/2024;1"});
    EXPECT_EQ(Avalia("iif(complferias, 1, 0)"), Currency::FromUnits(1));
}

TEST_F(FeriasTest, WhatDecidesTheComplement) {
    struct Caso {
        const char *Nome;
        const char *SalBase, *IgnVal;
        int TempoServ;
        bool Gozo; // the vacation is enjoyed in the month
        bool Esperado;
        std::vector<std::string> Lista;
    };
    const Caso casos[] = {
        {"same salary", "99999", "FALSE", -1, true, false, {}},
        {"an item typed over", "99999", "TRUE", -1, true, true, {"02/04/2024;1"}},
        // Calculated with 12 years of service; now 13: true, but the period is not listed.
        {"a year of service more", "99999", "FALSE", 12, true, true, {}},
        {"no vacation days in the month", "3000", "FALSE", -1, false, false, {}},
    };
    for (const Caso &c : casos) {
        ferias.Limpa();
        verbas.Limpa();
        if (c.Gozo)
            Ferias(1, 1, Aquis2024, c.SalBase);
        else
            ferias.Linha({{"BDCODEMP", Variant(1)},
                          {"BDCODCOL", Variant(1)},
                          {"BDINIPERAQUISFE", Variant(Aquis2024)},
                          {"BDCODFE", Variant(1)},
                          {"BDSALBASEFE", Variant(Brl(c.SalBase))},
                          {"BDINIPERGOZOFE", Variant(TDateTime::EncodeDate(2026, 3, 2))},
                          {"BDFIMPERGOZOFE", Variant(TDateTime::EncodeDate(2026, 3, 21))}});
        Verba(1, 30, 202601, Aquis2024, 1, "20", "2000", "3.001.0.0", c.IgnVal, c.TempoServ);
        Inicia();
        EXPECT_EQ(p->GetTemComplementoFerias(), c.Esperado) << c.Nome;
        EXPECT_EQ(p->FLPAquCompFerias, c.Lista) << c.Nome;
    }
}

TEST_F(FeriasTest, TheSpecialHourlyWorkerIsAlwaysComplemented) {
    // Employee 19 is a special hourly worker (kind 4).
    Ferias(19, 1, Aquis2024, "99999");
    Verba(19, 30, 202601, Aquis2024, 1, "20", "2000");
    Inicia(19);
    EXPECT_TRUE(p->GetTemComplementoFerias());
}

TEST_F(FeriasTest, OnlyTheFirstPeriodToComplementIsListedByOneCall) {
    Ferias(1, 1, Aquis2024, "3000");
    Ferias(1, 2, Aquis2025, "3000");
    Verba(1, 30, 202601, Aquis2024, 1, "10", "1000");
    Verba(1, 30, 202601, Aquis2025, 2, "10", "1000");
    Inicia();
    std::vector<std::string> lista;
    EXPECT_TRUE(p->GetTemComplementoFerias(lista));
    EXPECT_EQ(lista, std::vector<std::string>{"02/04/2024;1"});
}

TEST_F(FeriasTest, TheDaysOfTheVacationPaidInThePayrollCountEachPeriodOnce) {
    struct Caso {
        std::vector<const char *> Dias;
        const char *Esperado;
    };
    const Caso casos[] = {{{"30", "30"}, "30"}, {{"20", "10"}, "30"}, {{"10", "10", "5"}, "15"}};
    for (const Caso &c : casos) {
        verbas.Limpa();
        for (const char *dias : c.Dias)
            Verba(1, 30, 202601, Aquis2024, 1, dias, "100");
        Verba(1, 30, 202512, Aquis2024, 1, "7", "100"); // another month
        Inicia();
        EXPECT_EQ(Avalia("refauxferiasfolha(30)"), Brl(c.Esperado)) << c.Dias.size();
    }
}

TEST_F(FeriasTest, TheVacationItemsOfTheMonth) {
    Ferias(1, 1, Aquis2024, "3000");
    Ferias(1, 2, Aquis2025, "99999");
    Verba(1, 30, 202601, Aquis2024, 1, "20", "2000");
    Verba(1, 31, 202601, Aquis2024, 1, "20", "666.67");
    Verba(1, 30, 202601, Aquis2025, 2, "10", "1000");
    Verba(1, 30, 202512, Aquis2024, 1, "10", "900"); // paid in December
    Inicia();
    EXPECT_EQ(Avalia("totvalverbaferias(30)"), Brl("3000"));
    EXPECT_EQ(Avalia("totvalverbaferias(30, 31)"), Brl("3666.67"));
    EXPECT_EQ(Avalia("totrefverbaferias(30)"), Brl("30"));
    EXPECT_EQ(Avalia("valferiasfolha(31)"), Brl("666.67"));
    // Only the period calculated on the lower salary is complemented.
    EXPECT_EQ(Avalia("valferiasfolhacompl(30, 31)"), Brl("2666.67"));
}

TEST_F(FeriasTest, TheDaysOfTheVacationToComplement) {
    Ferias(1, 1, Aquis2024, "3000");
    Verba(1, 30, 202601, Aquis2024, 1, "20", "2000");
    Referencia(Aquis2024, 1, 202601, 20, 10);
    Referencia(Aquis2024, 1, 202512, 5, 0); // paid in another month
    Referencia(Aquis2025, 2, 202601, 9, 9); // a period not complemented
    Inicia();
    EXPECT_EQ(Avalia("diasfermescompl"), Currency::FromUnits(20));
    EXPECT_EQ(Avalia("diasabmescompl"), Currency::FromUnits(10));
}

TEST_F(FeriasTest, TheDaysOfTheAveragesOfTheVacation) {
    struct Caso {
        std::vector<std::pair<const char *, const char *>> Itens; // class, days
        const char *Nome, *Esperado;
    };
    const Caso casos[] = {
        {{{"3.001.2.0", "30"}}, "diasfermeshecompl", "30"},
        {{{"3.001.2.0", "30"}, {"3.001.2.1", "20"}}, "diasfermeshecompl", "25"},
        // Three items: the sum halved.
        {{{"3.001.2.0", "30"}, {"3.001.2.1", "20"}, {"3.001.2.0", "10"}}, "diasfermeshecompl", "30"},
        {{{"3.001.2.2", "30"}, {"3.001.2.0", "12"}}, "diasfermesrvcompl", "30"},
        {{{"3.003.2.1", "10"}}, "diasabmeshecompl", "10"},
        {{{"3.003.2.3", "8"}}, "diasabmesrvcompl", "8"},
        {{{"3.001.0.0", "30"}}, "diasfermeshecompl", "0"}, // not an average
    };
    for (const Caso &c : casos) {
        verbas.Limpa();
        int codigo = 40;
        for (const auto &[classe, dias] : c.Itens)
            Verba(1, codigo++, 202601, Aquis2024, 1, dias, "100", classe);
        // No vacation complement is due: the days of the month are 0, the averages still count.
        Inicia();
        EXPECT_EQ(Avalia(c.Nome), Brl(c.Esperado)) << c.Nome << " " << c.Itens.size();
        EXPECT_EQ(Avalia("diasfermescompl"), Currency()) << c.Nome;
    }
}

TEST_F(FeriasTest, VouchersLaunchedInTheCompetence) {
    for (auto [conv, qtd, comp] : {std::tuple{1, 22, 202601}, {2, 10, 202601}, {1, 5, 202512}}) {
        valRef.Linha({{"BDCODEMP", Variant(1)},
                      {"BDCODCOL", Variant(1)},
                      {"BDCOMPETENCIA", Variant(comp)},
                      {"BDCODCONVREF", Variant(conv)},
                      {"BDQUANTIDADE", Variant(qtd)}});
        valTrans.Linha({{"BDCODEMP", Variant(1)},
                        {"BDCODCOL", Variant(1)},
                        {"BDCOMPETENCIA", Variant(comp)},
                        {"BDCODITI", Variant(conv + 10)},
                        {"BDQUANTIDADE", Variant(qtd * 2)}});
    }
    Inicia();
    struct Caso {
        const char *Formula;
        int Esperado;
    };
    const Caso casos[] = {
        {"qtdvalref", 32},   {"qtdvalref(1)", 22},    {"qtdvalref(1, 1)", 44},     {"qtdvalref(3)", 0},
        {"qtdvaltrans", 64}, {"qtdvaltrans(12)", 20}, {"qtdvaltrans(11, 12)", 64},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Avalia(c.Formula), Currency::FromUnits(c.Esperado)) << c.Formula;
    EXPECT_EQ(Avalia("iif(temvaltrans, 1, 0)"), Currency::FromUnits(1)); // employee 1 calculates transport vouchers
    Inicia(3);
    EXPECT_EQ(Avalia("iif(temvaltrans, 1, 0)"), Currency());
}

} // namespace
} // namespace folha::test
