namespace VornaEngine
{
// The device generations the engine tells apart, by the machine names they come from; the
// names say the family first, so a family's generations share that text.
public enum iPhoneGeneration
{
    Unknown = 0,
    iPhone2_1 = 3,
    iPodModel1 = 4,
    iPodModel2 = 5,
    iPodModel3 = 6,
    iPadModel1 = 7,
    iPhoneModel3 = 8,
    iPodModel4 = 9,
    iPadModel2Early = 10,
    iPhoneModel4 = 11,
    iPadModel3Early = 12,
    iPhoneModel5Early = 13,
    iPodModel5 = 14,
    iPadModel2Late = 15,
    iPadModel3Late = 16,
    iPhoneModel5Late = 17,
    iPhoneModel6 = 18,
    iPadModel4Early = 19,
    iPadModel4Late = 20,
    iPhoneOther = 10001,
    iPadOther = 10002,
    iPodOther = 10003,
}
}
