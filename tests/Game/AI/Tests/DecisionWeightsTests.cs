using System;
using AI;
using NUnit.Framework;

namespace Game.AITests
{
[TestFixture]
public class DecisionWeightsTests
{
    [Test]
    public void NewWeightsAreTheTargetsOverTheirSum()
    {
        var weights = new DecisionWeights();
        Assert.AreEqual(0.8f / 1.7f, weights.BuildNormalised, 1e-6f);
        Assert.AreEqual(0.7f / 1.7f, weights.AttackNormalised, 1e-6f);
        Assert.AreEqual(0.1f / 1.7f, weights.ExpandNormalised, 1e-6f);
        Assert.AreEqual(0.1f / 1.7f, weights.ResearchNormalised, 1e-6f);
        Assert.AreEqual(0f, weights.DisarmNormalised);
    }

    // A weight raised to 1.0 drifts down towards its target of 0.1 and stops at 0.13 for good;
    // one at 0 drifts up towards 0.8 and stops at 0.77.
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 1, 0.87f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 2, 0.75f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 3, 0.65f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 4, 0.57f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 5, 0.50f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 6, 0.44f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 19, 0.14f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 20, 0.13f)]
    [TestCase(DecisionWeights.Channel.Expand, 1.0f, 200, 0.13f)]
    [TestCase(DecisionWeights.Channel.Build, 0.0f, 200, 0.77f)]
    public void SmoothingDriftsInHundredths(DecisionWeights.Channel channel, float start, int ticks,
                                            float expected)
    {
        var weights = new DecisionWeights();
        weights.SetCurrent(channel, start);
        for (int i = 0; i < ticks; ++i)
            weights.Smooth();
        Assert.AreEqual(expected, weights.GetCurrent(channel));
    }

    [TestCase(1.7f, 1.0f)]
    [TestCase(-0.3f, 0.0f)]
    [TestCase(0.125f, 0.12f)]
    [TestCase(0.135f, 0.14f)]
    public void SettingACurrentWeightClampsAndRounds(float value, float stored)
    {
        var weights = new DecisionWeights();
        weights.AttackCurrent = value;
        Assert.AreEqual(stored, weights.AttackCurrent);
        double sum = 0.8 + stored + 0.1 + 0.1;
        Assert.AreEqual((float)(stored / (float)sum), weights.AttackNormalised, 1e-6f);
    }

    [Test]
    public void SettingATargetClampsAndLeavesTheNormalisedWeights()
    {
        var weights = new DecisionWeights();
        float before = weights.ResearchNormalised;
        weights.ResearchTarget = 2.0f;
        Assert.AreEqual(1.0f, weights.ResearchTarget);
        weights.DisarmTarget = -1f;
        Assert.AreEqual(0f, weights.DisarmTarget);
        weights.ExpandTarget = float.NaN;
        Assert.IsNaN(weights.ExpandTarget);
        Assert.AreEqual(before, weights.ResearchNormalised);
    }

    [Test]
    public void AllWeightsAtZeroNormaliseToNaN()
    {
        var weights = new DecisionWeights();
        foreach (DecisionWeights.Channel channel in Enum.GetValues(typeof(DecisionWeights.Channel)))
            weights.SetCurrent(channel, 0f);
        foreach (DecisionWeights.Channel channel in Enum.GetValues(typeof(DecisionWeights.Channel)))
            Assert.IsNaN(weights.GetNormalised(channel), channel.ToString());
    }

    [Test]
    public void NormalisedWeightsSumToOne()
    {
        var weights = new DecisionWeights();
        weights.ExpandCurrent = 1f;
        for (int tick = 0; tick < 30; ++tick)
        {
            weights.Smooth();
            double sum = 0;
            foreach (DecisionWeights.Channel channel in Enum.GetValues(typeof(DecisionWeights.Channel)))
                sum += weights.GetNormalised(channel);
            Assert.AreEqual(1.0, sum, 1e-5);
        }
    }

    [TestCase(TechTreeSuperWeapon.WeaponTypes.Missile, TechTreeSuperWeapon.WeaponState.Available, 120f)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Bomber, TechTreeSuperWeapon.WeaponState.Available, 120f)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Missile, TechTreeSuperWeapon.WeaponState.Ready, 45f)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Bomber, TechTreeSuperWeapon.WeaponState.Ready, 30f)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.Bomber, TechTreeSuperWeapon.WeaponState.Active, 30f)]
    [TestCase(TechTreeSuperWeapon.WeaponTypes.None, TechTreeSuperWeapon.WeaponState.Available, 30f)]
    public void SuperWeaponStagesTakeTheirTableTimes(TechTreeSuperWeapon.WeaponTypes type,
                                                     TechTreeSuperWeapon.WeaponState state, float seconds)
    {
        Assert.AreEqual(seconds, DecisionWeights.StageDuration(type, state));
    }
}
}
