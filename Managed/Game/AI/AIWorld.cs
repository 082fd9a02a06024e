using System.Collections.Generic;

namespace AI
{
// Where the AI's model finds its world. Until something is installed the world is empty: no
// nations, no players, no view, no weapon controls, the null scene.
public static class AIWorld
{
    static readonly IAIWorld s_Empty = new EmptyWorld();
    static IAIWorld s_Current;

    // Setting null goes back to the empty world.
    public static IAIWorld Current
    {
        get {
            return s_Current ?? s_Empty;
        }
        set {
            s_Current = value;
        }
    }

    sealed class EmptyWorld : IAIWorld
    {
        static readonly INation[] s_NoNations = new INation[0];
        static readonly IStrategist[] s_NoStrategists = new IStrategist[0];

        public IReadOnlyList<INation> GetNations()
        {
            return s_NoNations;
        }

        public IReadOnlyList<IStrategist> GetActiveStrategists()
        {
            return s_NoStrategists;
        }

        public bool IsDisarmament
        {
            get {
                return false;
            }
        }

        public void CheckAIRockets()
        {
        }

        public ITechTreeView FindPlayerView()
        {
            return null;
        }

        public IWeaponControl CreateWeaponControl(IStrategist owner)
        {
            return null;
        }

        public int AllianceCount
        {
            get {
                return 1;
            }
        }

        public IStrategist PlayerStrategist
        {
            get {
                return null;
            }
        }

        public IGameScene Scene
        {
            get {
                return NullGameScene.Instance;
            }
        }
    }
}
}
