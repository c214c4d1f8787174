// Ordinals of the payroll enumerations are stored data; the records' copy and clear.
#include "foundation/uFolhaRecords.h"
#include "foundation/uFolhaTypes.h"

#include <gtest/gtest.h>

using namespace folha;
using namespace folha::currency_literals;

// Each count is one more than the highest ordinal EnumFromOrdinal accepts: 17 members give the
// range 0 to 16. A count does not notice two members changing places, which is why the next test
// pins individual ordinals.
TEST(FolhaTypes, CountsOfTheStoredEnumerations) {
    EXPECT_EQ(EnumCount<TTypeCodeFolha>(), 35);
    EXPECT_EQ(EnumCount<TTipoProvisao13>(), 21);
    EXPECT_EQ(EnumCount<TTipoProvisaoFerias>(), 17);
    EXPECT_EQ(EnumCount<TOrVerba>(), 33);
    EXPECT_EQ(EnumCount<TTipoCalculoRH>(), 11);
    EXPECT_EQ(EnumCount<TTipoCalculoPeriodo>(), 15);
    EXPECT_EQ(EnumCount<TTipoMedia>(), 6);
    EXPECT_EQ(EnumCount<TTipoDetalheCalc>(), 11);
    EXPECT_EQ(EnumCount<TTipoPrevisao13>(), 12);
    EXPECT_EQ(EnumCount<TLinkTypeFolha>(), 8);
    EXPECT_EQ(EnumCount<TGruPSit>(), 13);
    EXPECT_EQ(EnumCount<TTipoBase>(), 9);
}

// A changed ordinal would give rows already stored a different meaning. The two provision
// enumerations do not run in parallel: tpFerZerado (15) comes before tpFerPagoMesRescisao (16),
// but tp13Zerado (20) comes after tp13PagoMesRescisao (17), so an ordinal of one must not be
// reused for the other.
TEST(FolhaTypes, OrdinalsThatOtherUnitsRelyOn) {
    // The ordinals are compared as plain integers, so what carries the member's name into the
    // failure message.
    struct Row {
        int actual, expected;
        const char *what;
    } rows[] = {
        {Ord(TTipoProvisaoFerias::tpFerZerado), 15, "tpFerZerado"},
        {Ord(TTipoProvisaoFerias::tpFerPagoMesRescisao), 16, "tpFerPagoMesRescisao"},
        {Ord(TTipoProvisaoFerias::tpFerPagoRescisao), 2, "tpFerPagoRescisao"},
        {Ord(TTipoProvisao13::tp13PagoMesRescisao), 17, "tp13PagoMesRescisao"},
        {Ord(TTipoProvisao13::tp13Zerado), 20, "tp13Zerado"},
        {Ord(TTypeCodeFolha::tcTabIrReducao), 33, "tcTabIrReducao"},
        {Ord(TTypeCodeFolha::tcFichaIR), 22, "tcFichaIR"},
        {Ord(TOrVerba::tovVerbEmp), 10, "tovVerbEmp"},
        {Ord(TOrVerba::tovEspelho), 11, "tovEspelho"},
        {Ord(TOrVerba::tovnSind), 22, "tovnSind"},
        {Ord(TOrVerba::tovnTerc), 28, "tovnTerc"},
        {Ord(TOrVerba::tovnSituacao), 29, "tovnSituacao"},
        {Ord(TOrVerba::tovCreditoTrabalhador), 32, "tovCreditoTrabalhador"},
        {Ord(TTipoCalculoRH::tcalcFolhaNormal), 1, "tcalcFolhaNormal"},
        {Ord(TTipoCalculoRH::tcalcComplemento13), 5, "tcalcComplemento13"},
        {Ord(TTipoCalculoRH::tcalcFolhaComplementar), 8, "tcalcFolhaComplementar"},
        {Ord(TTipoCalculoRH::tcalcMedias), 10, "tcalcMedias"},
        {Ord(TVerbaProvDesc::vpdOutrosProventos), 2, "vpdOutrosProventos"},
        {Ord(TGruPSit::gpsLicenRemun), 12, "gpsLicenRemun"},
        {Ord(TTipoBase::baseGRRF), 8, "baseGRRF"},
        {Ord(TTipoCalculoPeriodo::tcpProvisaoFerias_Dobro), 14, "tcpProvisaoFerias_Dobro"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.what;
}

TEST(FolhaTypes, StoredOrdinalReadsBackAsItsMember) {
    EXPECT_EQ(EnumFromOrdinal<TTipoProvisaoFerias>(16), TTipoProvisaoFerias::tpFerPagoMesRescisao);
    EXPECT_EQ(EnumFromOrdinal<TTipoProvisaoFerias>(1), TTipoProvisaoFerias::tpFerPago);
    EXPECT_EQ(EnumFromOrdinal<TOrVerba>(32), TOrVerba::tovCreditoTrabalhador);
    // Zero is a real member here, so a stored 0 must not be taken for a missing value.
    EXPECT_EQ(EnumFromOrdinal<TTipoCalculoRH>(0), TTipoCalculoRH::tcalcTodos);
    // Runs through ordinals 0 to 34, so a gap in the numbering or a wrong upper bound shows up at
    // the exact value.
    for (int i = 0; i < EnumCount<TTypeCodeFolha>(); ++i)
        EXPECT_EQ(Ord(EnumFromOrdinal<TTypeCodeFolha>(i)), i);
}

// The cases sit just below the range (-1), just above it (17) and far beyond it (255). A bare cast
// would let all three through as values that match no member.
TEST(FolhaTypes, OrdinalOutsideTheEnumerationIsBadData) {
    struct Row {
        int ordinal;
    } rows[] = {{-1}, {17}, {255}};
    for (const auto &r : rows) {
        // A try block is used instead of EXPECT_THROW because the text of the exception is
        // examined too.
        try {
            EnumFromOrdinal<TTipoProvisaoFerias>(r.ordinal);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining ordinals are still tried.
            ADD_FAILURE() << "no exception for " << r.ordinal;
        } catch (const EDadosInvalidos &e) {
            std::string msg = e.what();
            // The message has to name the enumeration, the offending ordinal and the permitted
            // range, enough to trace the bad stored value.
            EXPECT_NE(msg.find("TTipoProvisaoFerias"), std::string::npos) << msg;
            EXPECT_NE(msg.find(std::to_string(r.ordinal)), std::string::npos) << msg;
            EXPECT_NE(msg.find("0 a 16"), std::string::npos) << msg;
        }
    }
    // 33 and 11 equal the member counts of these enumerations, which makes them the first invalid
    // ordinals.
    EXPECT_THROW(EnumFromOrdinal<TOrVerba>(33), EDadosInvalidos);
    EXPECT_THROW(EnumFromOrdinal<TTipoCalculoRH>(11), EDadosInvalidos);
}

TEST(FolhaTypes, SetsAreBitFlagsByOrdinal) {
    TTiposCalculoPeriodo periodos{TTipoCalculoPeriodo::tcpFeriasProp, TTipoCalculoPeriodo::tcpProvisaoFerias_Dobro};
    EXPECT_TRUE(periodos.Contains(TTipoCalculoPeriodo::tcpFeriasProp));
    EXPECT_FALSE(periodos.Contains(TTipoCalculoPeriodo::tcpTodos));
    // A member with ordinal n occupies bit n, so ordinals 1 and 14 give 2 + 16384 = 16386.
    // Renumbering the enumeration would therefore change the meaning of saved masks as well.
    EXPECT_EQ(periodos.Bits(), (1u << 1) | (1u << 14));
    EXPECT_EQ(TTiposCalculoPeriodo::FromBits(periodos.Bits()), periodos);
    // The enumeration has 15 members, bits 0 to 14, so bit 15 is the first that belongs to none
    // and must be refused, not dropped silently.
    EXPECT_THROW(TTiposCalculoPeriodo::FromBits(1u << 15), EDadosInvalidos);

    // The two sets share only tmRendVariaveis: the union has three members, the intersection that
    // one, and the difference keeps tmHorasExtras.
    TTipoMedias medias{TTipoMedia::tmHorasExtras, TTipoMedia::tmRendVariaveis};
    TTipoMedias dsr{TTipoMedia::tmRendVariaveis, TTipoMedia::tmDSRRendVariaveis};
    EXPECT_EQ(medias + dsr, (TTipoMedias{TTipoMedia::tmHorasExtras, TTipoMedia::tmRendVariaveis,
                                         TTipoMedia::tmDSRRendVariaveis}));
    EXPECT_EQ(medias * dsr, TTipoMedias{TTipoMedia::tmRendVariaveis});
    EXPECT_EQ(medias - dsr, TTipoMedias{TTipoMedia::tmHorasExtras});
    // Exclude alters the set itself and can be chained. It comes last because the operators above
    // need medias intact.
    medias.Exclude(TTipoMedia::tmHorasExtras).Exclude(TTipoMedia::tmRendVariaveis);
    EXPECT_TRUE(medias.Empty());
}

TEST(FolhaTypes, GrowableArrays) {
    TArrayCurrency valores{1.5_brl, 2.25_brl};
    valores.push_back(0.0001_brl);
    // The sum must be exact to the fourth decimal place: 1.5 + 2.25 + 0.0001 = 3.7501.
    EXPECT_EQ(valores[0] + valores[1] + valores[2], 3.7501_brl);
    // These are the limits of signed 8-bit and 16-bit integers. With an unsigned element type,
    // -128 would not read back as itself.
    TArrayShortInt bytes{-128, 127};
    TArraySmallInt smalls{-32768, 32767};
    EXPECT_EQ(bytes[0], -128);
    EXPECT_EQ(smalls[1], 32767);
}

// All six amounts differ, so a field copied into its neighbour is caught. A field added to the
// record needs a line in the fill, the copy checks and the clear list, or its omission goes
// unnoticed.
TEST(FolhaRecords, IRConsultaCopiarThenClear) {
    TRDadosIRConsulta fonte;
    fonte.BaseIRBruta = 5000.1234_brl;
    fonte.ValorIRBruto = 505.64_brl;
    fonte.BaseIR13Bruta = 4000_brl;
    fonte.ValorIR13Bruto = 300.5_brl;
    fonte.ValorRedutor = 312.89_brl;
    fonte.Valor13Redutor = 0.01_brl;

    TRDadosIRConsulta r;
    r.Copiar(fonte);
    EXPECT_EQ(r.BaseIRBruta, 5000.1234_brl);
    EXPECT_EQ(r.ValorIRBruto, 505.64_brl);
    EXPECT_EQ(r.BaseIR13Bruta, 4000_brl);
    EXPECT_EQ(r.ValorIR13Bruto, 300.5_brl);
    EXPECT_EQ(r.ValorRedutor, 312.89_brl);
    EXPECT_EQ(r.Valor13Redutor, 0.01_brl);

    r.Clear();
    for (Currency c : {r.BaseIRBruta, r.ValorIRBruto, r.BaseIR13Bruta, r.ValorIR13Bruto, r.ValorRedutor,
                       r.Valor13Redutor})
        EXPECT_TRUE(c.IsZero());
    EXPECT_EQ(fonte.ValorRedutor, 312.89_brl); // the source is untouched
}

TEST(FolhaRecords, StartAtZero) {
    // Declared without an initialiser on purpose: the zeros must come from the record's own
    // defaults, since plain numeric members would otherwise be indeterminate.
    TResultIr ir;
    EXPECT_TRUE(ir.ValIR.IsZero());
    EXPECT_EQ(ir.TipoDed, 0);
    EXPECT_EQ(ir.IndiceRedutor, 0.0);
    TDatasRateio datas;
    datas.FDatas.push_back(TDataRateio{});
    // An unset date has to report null, while the hours beside it start as a zero amount.
    EXPECT_TRUE(datas.FDatas[0].FData.IsNull());
    EXPECT_TRUE(datas.FDatas[0].FHoras.IsZero());
}
