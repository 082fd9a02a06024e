#pragma once
// The view a movie plays into: its layer shows the player's picture. There is no compositor for
// movie layers here, so it only holds the player it is given (nothing is drawn) and lets go of
// it when it goes.
class MediaPlayback;

class VideoPlayerView
{
  public:
    MediaPlayback* GetPlayer() const { return m_Player; }
    void SetPlayer(MediaPlayback* player) { m_Player = player; }

  private:
    MediaPlayback* m_Player = nullptr;
};
